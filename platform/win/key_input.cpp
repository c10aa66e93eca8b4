// Synthetic keys, delivered to the foreground window.
#include "platform/win/input.h"
#include "platform/win/queue_store.h"
#include "platform/win/table_access.h"
#include "platform/win/win_log.h"
#include "platform/win/window_removal.h"

namespace win {

Hwnd SendKeyEvent(std::uint8_t virtualKey, std::uint32_t flags) {
  detail::WinTable* table = detail::Table();
  if (!table) return kNoWindow;
  const bool up = (flags & KEYEVENTF_KEYUP) != 0;
  // Repeat count 1; a release also has the previous-state and transition bits.
  const LParam lParam = up ? static_cast<LParam>(0xC0000001u) : static_cast<LParam>(0x00000001u);
  // Held to the end, so the window chosen below cannot change before the message is posted.
  detail::Locked lock(*table);
  // Comes first, so that keyHolder and active are read as the sweep leaves them.
  detail::SweepDeadOwners(lock);
  const std::uint32_t message = up ? WM_KEYUP : WM_KEYDOWN;
  const Hwnd holder = table->keyHolder;
  // The key holder goes before the active window. If there is none, or the post to it fails, the
  // key falls through to the active window.
  if (holder != kNoWindow && detail::PostToWindow(lock, holder, message, virtualKey, lParam)) return holder;
  const Hwnd target = table->active;
  if (target == kNoWindow || !detail::PostToWindow(lock, target, message, virtualKey, lParam)) {
    detail::DebugLine("key " + detail::Hex(virtualKey) + (up ? " up" : " down") + ": no foreground window");
    return kNoWindow;
  }
  return target;
}

// The press is posted before the release; each call picks its target afresh, so the two can reach
// different windows.
void SendEscapeKey() {
  SendKeyEvent(VK_ESCAPE, KEYEVENTF_SILENT);
  SendKeyEvent(VK_ESCAPE, KEYEVENTF_KEYUP | KEYEVENTF_SILENT);
}

}  // namespace win
