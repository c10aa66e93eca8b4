/*
 * Moves the active mark in the window table and posts the notices, first to the window that loses
 * it, then to the one that gains it. PassActivationOn chooses a successor from the z-order and
 * leaves the change to ChangeActive.
 */
#include "platform/win/activation.h"

#include "platform/win/queue_store.h"
#include "platform/win/window_records.h"

namespace win::detail {

bool TakesActivation(const WindowRecord& record) {
  return record.inUse && !record.dying && record.shown && record.enabled && IsTopLevel(record) &&
         (record.exStyle & WS_EX_NOACTIVATE) == 0;
}

void ChangeActive(Locked& lock, Hwnd next, WParam how, bool tellLeaving) {
  WinTable& table = lock.table();
  const Hwnd previous = table.active;
  if (previous == next) return;
  table.active = next;
  if (tellLeaving && previous != kNoWindow) {
    PostToWindow(lock, previous, WM_ACTIVATE, WA_INACTIVE, static_cast<LParam>(next));
  }
  if (next == kNoWindow) return;
  if (const auto index = IndexOf(table, next)) {
    if (IsTopLevel(table.windows[*index])) ZInsertFront(table, *index);
  }
  PostToWindow(lock, next, WM_ACTIVATE, how, static_cast<LParam>(previous));
}

void PassActivationOn(Locked& lock, std::uint16_t leaving, bool tellLeaving) {
  WinTable& table = lock.table();
  // Hiding or disabling a window that is not active changes nothing.
  if (table.active != HandleOf(table, leaving)) return;
  Hwnd next = kNoWindow;
  for (std::uint32_t i = 0; i < table.zCount; ++i) {
    const std::uint16_t index = table.zOrder[i];
    // `leaving` is excluded by index because its record may still look shown and enabled at this
    // point.
    if (index != leaving && TakesActivation(table.windows[index])) {
      next = HandleOf(table, index);
      break;
    }
  }
  ChangeActive(lock, next, WA_ACTIVE, tellLeaving);
}

}  // namespace win::detail
