// Showing, enabling, placing and activating windows.
#include <string>

#include "platform/win/activation.h"
#include "platform/win/owner.h"
#include "platform/win/table_access.h"
#include "platform/win/win_log.h"
#include "platform/win/window.h"
#include "platform/win/window_records.h"
#include "platform/win/window_removal.h"

namespace win {
namespace {

// Runs `change` on a window's record with the lock held; false for no window.
template <class Change>
bool ChangeWindow(Hwnd window, Change&& change) {
  // One lock covers both the lookup and the change, so the index stays valid throughout. `change`
  // receives the lock to hand on to helpers that require it, and does not run for a window being
  // destroyed.
  detail::WinTable* table = detail::Table();
  if (!table) return false;
  detail::Locked lock(*table);
  const auto index = detail::IndexOf(*table, window);
  if (!index || table->windows[*index].dying) return false;
  change(lock, *index, table->windows[*index]);
  return true;
}

void Hide(detail::Locked& lock, std::uint16_t index) {
  detail::WinTable& table = lock.table();
  // Cleared before activation is passed on, so the window already counts as hidden at that point.
  // A pen press it had captured is released as well, so a hidden window does not keep it.
  table.windows[index].shown = 0;
  if (table.pen.captured == detail::HandleOf(table, index)) table.pen.captured = kNoWindow;
  detail::PassActivationOn(lock, index);
}

void Activate(detail::Locked& lock, std::uint16_t index) {
  detail::ChangeActive(lock, detail::HandleOf(lock.table(), index), WA_ACTIVE);
}

enum class ShowEffect { Hide, ShowAndActivate, Show, Unknown };

ShowEffect EffectOf(int command) {
  // Maximizing and restoring are treated like a plain show: they make the window visible and
  // active but leave its size alone.
  switch (command) {
    case SW_HIDE:
      return ShowEffect::Hide;
    case SW_SHOWNORMAL:
    case SW_SHOWMAXIMIZED:
    case SW_SHOW:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
      return ShowEffect::ShowAndActivate;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
      return ShowEffect::Show;
    default:
      return ShowEffect::Unknown;
  }
}

void PlaceInZOrder(detail::WinTable& table, std::uint16_t index, Hwnd insertAfter) {
  detail::WindowRecord& record = table.windows[index];
  switch (insertAfter) {
    case HWND_TOPMOST:
      // The style bit must change before the insertion, because ZInsertFront chooses the band from
      // it.
      record.exStyle |= WS_EX_TOPMOST;
      detail::ZInsertFront(table, index);
      return;
    case HWND_NOTOPMOST:
      record.exStyle &= ~WS_EX_TOPMOST;
      detail::ZInsertFront(table, index);
      return;
    case HWND_TOP:
      // The style is untouched here, so a normal window goes only to the front of the normal band,
      // behind the topmost ones.
      detail::ZInsertFront(table, index);
      return;
    case HWND_BOTTOM:
      // Without clearing the bit, a topmost window would stop at the back of the topmost band
      // instead of going behind all windows.
      record.exStyle &= ~WS_EX_TOPMOST;
      detail::ZInsertBack(table, index);
      return;
    default:
      if (const auto after = detail::IndexOf(table, insertAfter)) {
        detail::ZInsertBehind(table, index, *after);
      } else {
        detail::DebugLine("PlaceWindow: " + detail::Hex(insertAfter) + " is no window to go behind; z-order kept");
      }
  }
}

// Activates the window and brings it to the front of its band.
bool MakeForeground(Hwnd window, Hwnd* previous) {
  // Real handles have their two low bits clear, so bit 0 is free to act as a flag. IndexOf rejects
  // a handle with it set: 0x00010005 must become 0x00010004 first.
  window &= ~1u;  // the form that brings the program's own popups along
  const bool found = ChangeWindow(window, [&](detail::Locked& lock, std::uint16_t index, detail::WindowRecord&) {
    // Read before Activate changes the active window, and under the same lock, so no other
    // activation can slip in between. It is not written when the window is not found.
    if (previous) *previous = lock.table().active;
    detail::ZInsertFront(lock.table(), index);
    Activate(lock, index);
  });
  if (!found) detail::DebugLine("MakeForegroundWindow: " + detail::Hex(window) + " is not a window");
  return found;
}

}  // namespace

bool ShowWindowAs(Hwnd window, int command) {
  const ShowEffect effect = EffectOf(command);
  if (effect == ShowEffect::Unknown) {
    detail::DebugLine("ShowWindow: unknown show command " + std::to_string(command) + "; window unchanged");
    // Nothing was changed, so the current visibility doubles as the previous one that callers
    // expect.
    return IsWindowShown(window);
  }
  bool wasShown = false;
  ChangeWindow(window, [&](detail::Locked& lock, std::uint16_t index, detail::WindowRecord& record) {
    wasShown = record.shown != 0;
    if (effect == ShowEffect::Hide) {
      // Hiding an already hidden window does nothing, so activation is not passed on a second
      // time.
      if (wasShown) Hide(lock, index);
      return;
    }
    // Set before Activate, so the window is already marked shown when it becomes active.
    record.shown = 1;
    if (effect == ShowEffect::ShowAndActivate) Activate(lock, index);
  });
  // The result is the visibility before the call, not success: false also stands for a window that
  // was not found.
  return wasShown;
}

bool EnableWindowInput(Hwnd window, bool enable) {
  bool wasDisabled = false;
  ChangeWindow(window, [&](detail::Locked& lock, std::uint16_t index, detail::WindowRecord& record) {
    wasDisabled = record.enabled == 0;
    record.enabled = enable ? 1 : 0;
    if (!enable) {
      // Comparing with `window` directly works because IndexOf accepted it, which means it equals
      // the slot's current handle.
      if (lock.table().pen.captured == window) lock.table().pen.captured = kNoWindow;
      detail::PassActivationOn(lock, index);
    }
  });
  // Reports the state before the call; a window that was not found gives false, the same as one
  // that was enabled.
  return wasDisabled;
}

bool PlaceWindow(Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t width,
                 std::int32_t height, std::uint32_t flags) {
  std::uint32_t visibility = flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW);
  if (visibility == (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) {
    detail::DebugLine("PlaceWindow: both SWP_SHOWWINDOW and SWP_HIDEWINDOW; visibility kept");
    // Contradictory flags cancel only the visibility change; z-order, position and size are still
    // applied below.
    visibility = 0;
  }
  return ChangeWindow(window, [&](detail::Locked& lock, std::uint16_t index, detail::WindowRecord& record) {
    // Order and geometry are settled before the window is shown, so it becomes active already in
    // its final place. Each SWP_NO flag skips its own part and leaves those fields as they were.
    if ((flags & SWP_NOZORDER) == 0) PlaceInZOrder(lock.table(), index, insertAfter);
    if ((flags & SWP_NOMOVE) == 0) {
      record.x = x;
      record.y = y;
    }
    if ((flags & SWP_NOSIZE) == 0) {
      record.width = width;
      record.height = height;
    }
    if (visibility == SWP_SHOWWINDOW) {
      record.shown = 1;
      // SWP_NOACTIVATE matters only here, when showing. Hiding passes activation on regardless of
      // it.
      if ((flags & SWP_NOACTIVATE) == 0) Activate(lock, index);
    } else if (visibility == SWP_HIDEWINDOW && record.shown) {
      Hide(lock, index);
    }
  });
}

bool BringWindowToFront(Hwnd window) {
  // Unlike MakeForeground, the handle is used as given: one with bit 0 set is not found and gives
  // false, without a log line.
  return ChangeWindow(window, [&](detail::Locked& lock, std::uint16_t index, detail::WindowRecord&) {
    detail::ZInsertFront(lock.table(), index);
    Activate(lock, index);
  });
}

bool MakeForegroundWindow(Hwnd window) { return MakeForeground(window, nullptr); }

Hwnd ActivateWindow(Hwnd window) {
  // Stays kNoWindow when the window is not found, so that result can mean either a failure or that
  // nothing was active before.
  Hwnd previous = kNoWindow;
  MakeForeground(window, &previous);
  return previous;
}

Hwnd ForegroundWindow() {
  detail::WinTable* table = detail::Table();
  if (!table) return kNoWindow;
  detail::Locked lock(*table);
  // Discarding a dead process's window passes its activation on, so sweeping first keeps such a
  // window from being returned.
  detail::SweepDeadOwners(lock);
  return table->active;
}

Hwnd ActiveWindow() {
  detail::WinTable* table = detail::Table();
  if (!table) return kNoWindow;
  detail::Locked lock(*table);
  const detail::WindowRecord* record = detail::ResolveLive(*table, table->active);
  // The active window is reported only to the thread that owns it; other threads get kNoWindow,
  // whereas ForegroundWindow answers for any thread.
  if (!record || !detail::SameThread(record->owner, detail::CurrentOwner())) return kNoWindow;
  return table->active;
}

}  // namespace win
