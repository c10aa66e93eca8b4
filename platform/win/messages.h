#pragma once
// The window layer's basic types and the message numbers, styles and flags the programs rely on.
#include <cstdint>

namespace win {

// A window handle: a 32-bit value valid in every process of the unit. 0 is no window. Bits 0 and 1
// of a real handle are always clear (the launcher sets bit 0 when it makes a window the foreground
// window).
using Hwnd = std::uint32_t;
inline constexpr Hwnd kNoWindow = 0;
// Every top-level window of the unit, as the target of a post or a send.
inline constexpr Hwnd kBroadcast = 0xFFFF;

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

using WindowProc = LResult (*)(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam);

// A message as the message loop takes it off the queue.
struct Message {
  Hwnd window = kNoWindow;
  std::uint32_t id = 0;
  WParam wParam = 0;
  LParam lParam = 0;
  std::uint32_t time = 0;  // the tick count when it was posted
};

// Message numbers.
inline constexpr std::uint32_t WM_NULL = 0x0000;
inline constexpr std::uint32_t WM_CREATE = 0x0001;
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_ACTIVATE = 0x0006;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUIT = 0x0012;
inline constexpr std::uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr std::uint32_t WM_FONTCHANGE = 0x001D;
inline constexpr std::uint32_t WM_SETCURSOR = 0x0020;
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
inline constexpr std::uint32_t WM_TIMER = 0x0113;
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_DEVICECHANGE = 0x0219;
inline constexpr std::uint32_t WM_USER = 0x0400;
// Registered window messages are numbered from here up.
inline constexpr std::uint32_t kFirstRegisteredMessage = 0xC000;
inline constexpr std::uint32_t kLastRegisteredMessage = 0xFFFF;

// WM_ACTIVATE's wParam.
inline constexpr WParam WA_INACTIVE = 0;
inline constexpr WParam WA_ACTIVE = 1;
inline constexpr WParam WA_CLICKACTIVE = 2;

// The pen buttons held, in a pen message's wParam.
inline constexpr WParam MK_LBUTTON = 0x0001;

// WM_DEVICECHANGE's events and the device type of a volume.
inline constexpr WParam DBT_DEVICEARRIVAL = 0x8000;
inline constexpr WParam DBT_DEVICEREMOVECOMPLETE = 0x8004;
inline constexpr std::uint32_t DBT_DEVTYP_VOLUME = 3;

// Virtual keys.
inline constexpr std::uint8_t VK_ESCAPE = 0x1B;

// The x and y of a pen message's lParam: x in the low, y in the high 16 bits, both unsigned.
inline constexpr LParam PenLParam(std::uint32_t x, std::uint32_t y) {
  return static_cast<LParam>((x & 0xFFFFu) | ((y & 0xFFFFu) << 16));
}
inline constexpr std::uint32_t PenX(LParam lParam) { return static_cast<std::uint32_t>(lParam) & 0xFFFFu; }
inline constexpr std::uint32_t PenY(LParam lParam) { return (static_cast<std::uint32_t>(lParam) >> 16) & 0xFFFFu; }

// Window styles.
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_DISABLED = 0x08000000;
// Extended window styles.
inline constexpr std::uint32_t WS_EX_TOPMOST = 0x00000008;
inline constexpr std::uint32_t WS_EX_NOACTIVATE = 0x08000000;  // never activated by a press
inline constexpr std::uint32_t WS_EX_NODRAG = 0x40000000;      // recorded only

// Show commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
inline constexpr int SW_SHOWDEFAULT = 10;

// Where PlaceWindow puts a window in the z-order (or the window it goes behind).
inline constexpr Hwnd HWND_TOP = 0;
inline constexpr Hwnd HWND_BOTTOM = 1;
inline constexpr Hwnd HWND_TOPMOST = 0xFFFFFFFF;
inline constexpr Hwnd HWND_NOTOPMOST = 0xFFFFFFFE;

// PlaceWindow's flags.
inline constexpr std::uint32_t SWP_NOSIZE = 0x0001;
inline constexpr std::uint32_t SWP_NOMOVE = 0x0002;
inline constexpr std::uint32_t SWP_NOZORDER = 0x0004;
inline constexpr std::uint32_t SWP_NOREDRAW = 0x0008;
inline constexpr std::uint32_t SWP_NOACTIVATE = 0x0010;
inline constexpr std::uint32_t SWP_FRAMECHANGED = 0x0020;
inline constexpr std::uint32_t SWP_SHOWWINDOW = 0x0040;
inline constexpr std::uint32_t SWP_HIDEWINDOW = 0x0080;
inline constexpr std::uint32_t SWP_NOOWNERZORDER = 0x0200;

}  // namespace win
