#pragma once
// The launcher's own "CommMapFile": created (or opened, when the microcontroller link came first)
// and mapped for the life of the process.

#include "corvane/named_section.h"

// Mapped: Launcher().CommMap is the view.
using CommMapOpen = SectionOpen;

CommMapOpen OpenCommMapFile();
