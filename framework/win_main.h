#pragma once
// The start of every program: WinMain reads the start argument, creates the window through
// InitInstance and runs the message loop for the life of the program.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/win/resources.h"
#include "platform/win/window.h"

// The window's extended style: topmost, plus the platform's no-drag style.
inline constexpr std::uint32_t APP_WINDOW_EX_STYLE = win::WS_EX_NODRAG | win::WS_EX_TOPMOST;
// The class style: redraw on horizontal and vertical size changes.
inline constexpr std::uint32_t APP_CLASS_STYLE = 0x0003;
// The class's background: the platform's black stock brush (recorded only).
inline constexpr std::uint32_t APP_BLACK_BRUSH = 4;
// The buffers of the class name and the title, in UTF-16 units.
inline constexpr int APP_NAME_UNITS = 100;
// How long the idle step of a program with an idle hook waits for a message while its window is
// active: the hook runs again at the latest after this.
inline constexpr std::uint32_t APP_IDLE_WAIT_MS = 2;

// The exit code of the quit message, or 0 when InitInstance fails.
int WinMain(win::Instance instance, win::Instance previousInstance, std::u16string_view commandLine, int showCommand);

// 1 when the window exists and InitCommLink succeeded, else 0.
int InitInstance(win::Instance instance, int showCommand);

// Registers the class `className` with AppWndProc.
win::ClassAtom RegisterAppClass(win::Instance instance, const char16_t* className);

// Registers the class and creates the program's full-screen popup of its class and title (string
// resources 3 and 1) with the given extended style, hides the pointer, shows and activates it.
// kNoWindow when it cannot be made, or, with `singleInstance`, when a window of that class and
// title exists already (a second launcher).
win::Hwnd CreateAppWindow(win::Instance instance, int showCommand, std::uint32_t exStyle, bool singleInstance);

// The start argument as "%x" reads it: hexadecimal digits in either case after optional blanks and
// an optional "0x"; empty when there are none. Of a longer number the last eight digits count.
std::optional<std::uint32_t> ParseStartArgument(std::u16string_view commandLine);

// Dispatches every message waiting for this thread; true, with the quit message's exit code, when
// WM_QUIT came ("APP exit\r\n" is logged then).
bool DispatchWaitingMessages(int* exitCode);

// The message loop: drains the queue, then runs the program's idle step, which waits for the next
// message (APP_IDLE_WAIT_MS at most while the program's idle hook runs, else without limit). Returns
// the quit message's exit code; "APP exit\r\n" is logged then.
int RunMessageLoop();
