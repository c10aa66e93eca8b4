/*
 * Runs modal dialogs on the calling thread. All dialogs share one window class, whose procedure
 * looks the window up in the thread's running dialogs and forwards the message to the program's
 * own procedure. EndModalDialog only marks that entry; RunModalDialog's loop sees the mark, takes
 * the result and removes the window. Resources and icons are shared by the process's threads under
 * a lock.
 */
#include "platform/win/dialogs.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/win/modal_loop.h"
#include "platform/win/win_log.h"
#include "platform/win/window.h"

namespace win {
namespace {

constexpr std::u16string_view kDialogClass = u"platform.dialog";

struct Dialogs {
  std::mutex lock;
  std::map<std::uint32_t, DialogResource> resources;
  std::map<Hwnd, std::pair<std::uint32_t, std::uint32_t>> icons;  // big, small
};
Dialogs& Own() {
  static Dialogs* dialogs = new Dialogs;  // never destroyed: used while the process ends
  return *dialogs;
}

// The dialogs this thread runs: each one's procedure and, once ended, its result.
struct Running {
  WindowProc procedure = nullptr;
  bool ended = false;
  std::intptr_t result = 0;
};
// Each thread sees only its own dialogs, so no lock is needed, and EndModalDialog finds nothing
// when called from another thread.
thread_local std::map<Hwnd, Running> running;

LResult DialogClassProc(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam) {
  const auto found = running.find(window);
  // There is no entry until RunModalDialog adds one, nor after it erases it, so messages during
  // the window's creation and destruction get the default handling.
  if (found == running.end() || found->second.procedure == nullptr) {
    return DefaultDialogProc(window, message, wParam, lParam);
  }
  return found->second.procedure(window, message, wParam, lParam);
}

bool RegisterDialogClass() {
  static std::once_flag once;
  static bool registered = false;
  std::call_once(once, [] {
    WindowClass dialogClass;
    dialogClass.procedure = DialogClassProc;
    dialogClass.name = kDialogClass;
    registered = RegisterWindowClass(dialogClass) != 0;
  });
  return registered;
}

}  // namespace

void SetDialogResource(std::uint32_t id, const DialogResource& resource) {
  std::lock_guard guard(Own().lock);
  Own().resources[id] = resource;
}

std::intptr_t RunModalDialog(Instance, std::uint32_t id, WindowProc procedure) {
  DialogResource resource;
  {
    std::lock_guard guard(Own().lock);
    const auto found = Own().resources.find(id);
    if (found == Own().resources.end()) {
      detail::DebugLine("dialog " + std::to_string(id) + ": the program has no such dialog");
      return -1;
    }
    // Copied so that the lock is free while the dialog runs: WM_SETICON takes the same lock and
    // would otherwise block for good.
    resource = found->second;
  }
  if (!RegisterDialogClass()) return -1;
  WindowSpec window;
  window.className = kDialogClass;
  window.style = resource.style;
  window.exStyle = resource.exStyle;
  window.width = resource.width;
  window.height = resource.height;
  const Hwnd dialog = CreateWindowFor(window);
  if (dialog == kNoWindow) return -1;
  // Must come before WM_INITDIALOG, so that the procedure can end the dialog from there. The
  // loop's condition is then true from the start.
  running[dialog] = Running{procedure};
  procedure(dialog, WM_INITDIALOG, 0, 0);
  const bool served = detail::RunModalLoop([dialog] { return running[dialog].ended; });
  // Read before the entry is erased. If the loop stopped for another reason than the dialog's end,
  // the result is -1.
  const std::intptr_t result = served ? running[dialog].result : -1;
  running.erase(dialog);
  DestroyWindowAndChildren(dialog);
  {
    std::lock_guard guard(Own().lock);
    // Dropped once the window is gone, so a later window with the same handle does not inherit its
    // icons.
    Own().icons.erase(dialog);
  }
  return result;
}

bool EndModalDialog(Hwnd dialog, std::intptr_t result) {
  const auto found = running.find(dialog);
  if (found == running.end()) return false;
  found->second.ended = true;
  found->second.result = result;
  return true;
}

LResult DefaultDialogProc(Hwnd dialog, std::uint32_t message, WParam wParam, LParam lParam) {
  switch (message) {
    case WM_SETICON: {
      std::lock_guard guard(Own().lock);
      // Creates the pair as zeros on first use, so the first WM_SETICON returns 0 as the icon
      // before.
      auto& icons = Own().icons[dialog];
      std::uint32_t& slot = wParam == ICON_BIG ? icons.first : icons.second;
      const std::uint32_t before = slot;
      slot = static_cast<std::uint32_t>(lParam);
      return before;
    }
    case WM_CLOSE: return 0;
    default: return DefaultWindowProc(dialog, message, wParam, lParam);
  }
}

std::uint32_t WindowIcon(Hwnd window, WParam which) {
  std::lock_guard guard(Own().lock);
  const auto found = Own().icons.find(window);
  if (found == Own().icons.end()) return 0;
  return which == ICON_BIG ? found->second.first : found->second.second;
}

}  // namespace win
