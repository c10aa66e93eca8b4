#pragma once
// The start of the navigation program from the path in the SystemConfig, on the launcher's window
// thread when the rule of ModeCode 0xFE asked for it (Corvane::RequestNaviStart).

#include <cstdint>
#include <string_view>

#include "platform/win/messages.h"

// How long the start looks for the navigation program's window: a search every 10 ms, at most
// 1,000 of them and at most 10 s of the unit clock.
inline constexpr std::uint32_t NAVI_WINDOW_SEARCH_ROUNDS = 1000;
inline constexpr std::uint32_t NAVI_WINDOW_SEARCH_PAUSE_MS = 10;
inline constexpr std::uint32_t NAVI_WINDOW_SEARCH_LIMIT_MS = 10000;

// What the search of the top-level windows looks for and finds.
struct NaviWindowSearch {
  std::uint32_t ProcessId = 0;
  win::Hwnd Found = win::kNoWindow;
};

// The search's callback: 1 (go on) for a window of another process; else the window's top parent
// goes into the record and the search stops (0).
int FindNaviWindowProc(win::Hwnd window, NaviWindowSearch* search);

// Starts the program at `path` (no command line) suspended, resumes it, takes the process snapshot,
// and looks for its window. 1 when the program runs and its window was found: it is kept as the
// navigation window and, while the navigation program is still the one in front, brought to the
// front (foreground, topmost at its place, shown and enabled) after the hardware windows (0, 0) and
// (1, 1). 0 with a debug line when the process cannot be created or resumed; 0 when no window came
// in time or the program ended first: the processes started since the boot snapshot are ended and
// the navigation process is forgotten.
int NaviAppRun(std::u16string_view path);

// The start itself (the routine of the window thread): the program in front is placed not topmost;
// with a valid path the navigation program becomes the program in front and is started
// (NaviAppRun); when it runs, flag 0x10000000 is set and the configuration saved; otherwise no
// program is in front and the microcontroller is told with [08 10]. Ends the request.
void RunNaviStart();

// Makes RunNaviStart the routine of the launcher's window thread.
void UseNaviStart();
