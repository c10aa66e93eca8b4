#pragma once
// The launcher's process: one instance per unit, a hidden window that never takes touches, the
// start-up, and the window thread's loop for the life of the unit.

#include <string_view>

#include "framework/program_shell.h"
#include "platform/win/resources.h"

namespace Corvane {

inline constexpr std::u16string_view LAUNCHER_TITLE = u"Corvane";
// Topmost, and never activated by a press.
inline constexpr std::uint32_t LAUNCHER_WINDOW_EX_STYLE = win::WS_EX_NOACTIVATE | win::WS_EX_TOPMOST;

// The launcher as the framework's window procedure sees it: no ModeCodes, no hooks (its pen hooks
// do nothing).
extern const ProgramShell LAUNCHER_SHELL;

// Registers the launcher's class; when a window of that class titled "Corvane" exists already,
// returns 0 before making its own, so that a second launcher ends. Otherwise makes its window,
// shows and activates it, hides it again and returns the start-up's result.
int InitInstance(win::Instance instance, int showCommand);

// InitInstance, then the loop; 0 when InitInstance fails, else the quit message's exit code.
int WinMain(win::Instance instance, win::Instance previousInstance, std::u16string_view commandLine, int showCommand);

// The window thread's loop: takes every waiting message, logs "UI Main LOOP \r\n" while the
// launcher's window is active, starts the navigation program when that was asked for, and waits for
// the next message.
int RunLauncherLoop();

// The routine the loop runs on the window thread when RequestNaviStart was called.
void SetNaviStartRoutine(void (*routine)());

// Asks the window thread to run the navigation start (from any thread).
void RequestNaviStart();

// The launcher's whole life from its main: resources, WinMain, and the end of its event thread.
int StartCorvane();

}  // namespace Corvane
