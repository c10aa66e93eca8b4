#pragma once
// The launcher's own "CommMapFile": created (or opened, when the microcontroller link came first)
// and mapped for the life of the process.

enum class CommMapOpen {
  Mapped,        // Launcher().CommMap is the view
  CreateFailed,  // the section could not be created
  MapFailed,     // it was created but could not be mapped (the handle is closed again)
};

CommMapOpen OpenCommMapFile();
