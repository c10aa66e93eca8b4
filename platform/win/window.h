#pragma once
// Window classes and windows of the unit: one table shared by all its processes, so that a window
// one program made is found, shown, hidden, placed and enabled by another. Every call is safe from
// any thread; a window's procedure runs on the thread that made the window.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/messages.h"

namespace win {

// A class registered by this process; 0 is none.
using ClassAtom = std::uint32_t;

struct WindowClass {
  std::uint32_t style = 0;
  WindowProc procedure = nullptr;
  std::uint32_t icon = 0;        // recorded only
  std::uint32_t background = 0;  // recorded only
  std::u16string_view name;      // at most 63 units
};

// Registers a class for this process's windows. 0 (with a debug line) for a class without a name or
// procedure, a name too long, or a name this process has registered already.
ClassAtom RegisterWindowClass(const WindowClass& windowClass);

struct WindowSpec {
  std::uint32_t exStyle = 0;
  std::u16string_view className;
  std::u16string_view title;  // at most 127 units; longer titles are cut, with a debug line
  std::uint32_t style = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  Hwnd parent = kNoWindow;
};

// Makes a window of one of this process's classes, owned by the calling thread. It starts hidden
// unless its style has WS_VISIBLE, enabled unless WS_DISABLED, at the front of its band (the
// topmost band with WS_EX_TOPMOST). kNoWindow (with a debug line) for an unknown class or parent,
// or when the unit's table is full.
Hwnd CreateWindowFor(const WindowSpec& shape);

// Destroys a window of the calling thread and its child windows: a window that was active gets
// WM_ACTIVATE (WA_INACTIVE) and activation passes on; then WM_DESTROY; then the handle is gone.
// False for a window that does not exist or belongs to another thread.
bool DestroyWindowAndChildren(Hwnd window);

bool WindowExists(Hwnd window);
bool IsWindowShown(Hwnd window);
bool IsWindowEnabled(Hwnd window);

// The first top-level window in z-order whose class and title match, ignoring case; an empty view
// matches every class or title. kNoWindow when there is none.
Hwnd FindWindowByName(std::u16string_view className, std::u16string_view title);

// Calls `visit` for every top-level window, front first, until it returns false. Windows made or
// destroyed meanwhile may or may not be visited. Returns how many were visited.
std::size_t ForEachTopLevelWindow(const std::function<bool(Hwnd)>& visit);

// The owner's thread id (0 for no window), and its process id in *processId.
std::uint32_t WindowThreadProcessId(Hwnd window, std::uint32_t* processId);

Hwnd WindowParent(Hwnd window);

// Show commands: SW_HIDE; SW_SHOWNORMAL, SW_SHOWMAXIMIZED, SW_SHOW, SW_RESTORE, SW_SHOWDEFAULT show
// and activate; SW_SHOWNOACTIVATE and SW_SHOWNA show without activating. Returns whether the window
// was shown before. Another command changes nothing (a debug line).
bool ShowWindowAs(Hwnd window, int command);

// Enables or disables a window; returns whether it was disabled before. Disabling the active window
// passes activation on; a pen press it holds is dropped.
bool EnableWindowInput(Hwnd window, bool enable);

// Places a window: in the z-order behind `insertAfter` (HWND_TOP, HWND_BOTTOM, HWND_TOPMOST,
// HWND_NOTOPMOST or a window) unless SWP_NOZORDER, at x, y unless SWP_NOMOVE, at the size unless
// SWP_NOSIZE; SWP_SHOWWINDOW shows it and, without SWP_NOACTIVATE, activates it; SWP_HIDEWINDOW
// hides it. HWND_TOPMOST puts it at the front of the topmost band, HWND_NOTOPMOST at the front of
// the other windows, HWND_BOTTOM behind every window (no longer topmost).
bool PlaceWindow(Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t width,
                 std::int32_t height, std::uint32_t flags);

// Brings a window to the front of its band and activates it.
bool BringWindowToFront(Hwnd window);

// Makes a window the foreground window: it is activated and comes to the front of its band. Bit 0
// of the handle (the form that brings a program's own popups along) is accepted. A hidden or
// disabled window may be made the foreground window.
bool MakeForegroundWindow(Hwnd window);
Hwnd ForegroundWindow();

// Activates a window (as MakeForegroundWindow) and returns the window that was active.
Hwnd ActivateWindow(Hwnd window);
// The active window when the calling thread owns it, else kNoWindow.
Hwnd ActiveWindow();

// A window's title; false for no window.
bool WindowTitle(Hwnd window, std::u16string* title);
bool SetWindowTitle(Hwnd window, std::u16string_view title);

// What the unit's table holds about a window (for tests, the viewer and the control command).
struct WindowInfo {
  Hwnd handle = kNoWindow;
  std::u16string className;
  std::u16string title;
  std::uint32_t processId = 0;
  std::uint32_t threadId = 0;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  bool shown = false;
  bool enabled = false;
  bool topmost = false;
  Hwnd parent = kNoWindow;
  std::int32_t x = 0, y = 0, width = 0, height = 0;
};
std::optional<WindowInfo> QueryWindow(Hwnd window);

// Every window, front first (top-level and child windows in one list).
std::vector<WindowInfo> WindowsInZOrder();

// The default processing of a message: WM_CLOSE destroys the window, WM_FONTCHANGE reads the unit's
// fonts again; everything else gives 0.
LResult DefaultWindowProc(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam);

}  // namespace win
