#pragma once
// The unit's input: its touch screen and synthetic keys. The viewer, the control command and tests
// call these from any process of the unit.
#include <cstdint>

#include "platform/win/messages.h"

namespace win {

// A press goes to the topmost shown top-level window under the point (x in the low, y in the high
// 16 bits of lParam, relative to the window), as WM_LBUTTONDOWN; moves (WM_MOUSEMOVE) and the
// release (WM_LBUTTONUP) go to the window that got the press. When that window is disabled the press
// reaches no window, nor do its moves and release. A press on an inactive window activates it first
// (WM_ACTIVATE with WA_CLICKACTIVE) unless its extended style has WS_EX_NOACTIVATE. A window that is
// hidden, disabled or destroyed while pressed gets no more of that press. Coordinates below 0 or
// above 0x7FFF are limited to that range, with a debug line. Each returns the window it reached, or
// kNoWindow.
Hwnd PenPress(std::int32_t x, std::int32_t y);
Hwnd PenMove(std::int32_t x, std::int32_t y);
Hwnd PenRelease(std::int32_t x, std::int32_t y);

// A key event as the platform's key call makes it: WM_KEYDOWN, or WM_KEYUP with KEYEVENTF_KEYUP,
// with the virtual key in wParam, to the foreground window. Returns the window it reached.
inline constexpr std::uint32_t KEYEVENTF_KEYUP = 0x0002;
inline constexpr std::uint32_t KEYEVENTF_SILENT = 0x0004;
Hwnd SendKeyEvent(std::uint8_t virtualKey, std::uint32_t flags);

// The launcher's Escape: a silent press and release of VK_ESCAPE.
void SendEscapeKey();

}  // namespace win
