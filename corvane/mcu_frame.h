#pragma once
// The frame branch of LauncherEventThread: on each new microcontroller frame, the skin step with its
// ModeNotice, the dispatch of the ModeCode to its program and the switch to it.

// Handles the McuStateRecord now at "CommMapFile"+0.
void OnMcuFrame();
