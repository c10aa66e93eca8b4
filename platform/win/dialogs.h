#pragma once
// Modal dialogs made from a program's dialog resource, as a dialog application runs its main
// dialog: the window made, WM_INITDIALOG sent, then the thread's messages served until the program
// ends the dialog.
#include <cstdint>

#include "platform/win/messages.h"
#include "platform/win/resources.h"

namespace win {

inline constexpr std::uint32_t WM_SETICON = 0x0080;
inline constexpr std::uint32_t WM_INITDIALOG = 0x0110;
inline constexpr WParam ICON_SMALL = 0;
inline constexpr WParam ICON_BIG = 1;

// A dialog resource: its window's styles and size (a program may place and size it at start-up).
struct DialogResource {
  std::uint32_t style = WS_POPUP | WS_VISIBLE;
  std::uint32_t exStyle = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};
void SetDialogResource(std::uint32_t id, const DialogResource& resource);

// Makes dialog `id`'s window (owned by the calling thread) with `procedure` as its procedure, sends
// it WM_INITDIALOG (its result is the procedure's: the dialog stays up either way) and serves the
// thread's messages until EndModalDialog. Returns the result given to EndModalDialog; -1 for no such
// resource, a window that cannot be made, or WM_QUIT first.
std::intptr_t RunModalDialog(Instance instance, std::uint32_t id, WindowProc procedure);

// Ends a dialog run by RunModalDialog on this thread: its loop returns `result` and the window goes.
bool EndModalDialog(Hwnd dialog, std::intptr_t result);

// The default handling of a dialog's messages: WM_SETICON keeps the icon, WM_CLOSE does nothing
// (only the program ends its dialog), the rest as DefaultWindowProc.
LResult DefaultDialogProc(Hwnd dialog, std::uint32_t message, WParam wParam, LParam lParam);

// The icon a window was given with WM_SETICON (ICON_BIG or ICON_SMALL); 0 for none.
std::uint32_t WindowIcon(Hwnd window, WParam which);

}  // namespace win
