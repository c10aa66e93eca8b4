/*
 * Keeps window timers as records in the unit's shared table. Each call gives up when there is no
 * table, then takes the table lock and leaves the record work to the timer store. Arming and
 * stopping first pass through OwnWindow, which requires a live window of this process; reading a
 * period does not. Arming also wakes the owner's queue.
 */
#include "platform/win/timers.h"

#include <algorithm>

#include "platform/kernel/clock.h"
#include "platform/win/owner.h"
#include "platform/win/table_access.h"
#include "platform/win/timer_store.h"
#include "platform/win/win_log.h"
#include "platform/win/window_records.h"

namespace win {
namespace {

// The window's record when it belongs to the calling process; null (with a debug line) otherwise.
detail::WindowRecord* OwnWindow(detail::WinTable& table, Hwnd window, const char* call) {
  detail::WindowRecord* record = detail::ResolveLive(table, window);
  if (!record) {
    detail::DebugLine(std::string(call) + ": " + detail::Hex(window) + " is not a window");
    return nullptr;
  }
  if (!detail::SameProcess(record->owner, detail::CurrentOwner())) {
    detail::DebugLine(std::string(call) + ": window " + detail::Hex(window) + " belongs to another process");
    return nullptr;
  }
  return record;
}

}  // namespace

std::uintptr_t SetWindowTimer(Hwnd window, std::uintptr_t id, std::uint32_t periodMs) {
  detail::WinTable* table = detail::Table();
  if (!table) return 0;
  detail::Locked lock(*table);
  const detail::WindowRecord* record = OwnWindow(*table, window, "SetTimer");
  if (!record) return 0;
  // A request for 3 ms is armed as 10; one for 250 stays 250.
  const std::uint32_t period = std::max(periodMs, kMinimumTimerPeriodMs);
  if (!detail::ArmTimer(*table, record->queue, window, id, period, kernel::UnitMilliseconds())) return 0;
  // The owner thread may be waiting with a deadline that this timer comes before.
  lock.Wake(table->queues[record->queue].wake);
  // Id 0 is reported as 1 because a result of 0 means failure. The store was given the 0 itself,
  // so KillWindowTimer needs 0 for that timer.
  return id == 0 ? 1 : id;
}

bool KillWindowTimer(Hwnd window, std::uintptr_t id) {
  detail::WinTable* table = detail::Table();
  if (!table) return false;
  detail::Locked lock(*table);
  if (!OwnWindow(*table, window, "KillTimer")) return false;
  return detail::DisarmTimer(*table, window, id);
}

std::optional<std::uint32_t> WindowTimerPeriod(Hwnd window, std::uintptr_t id) {
  detail::WinTable* table = detail::Table();
  if (!table) return std::nullopt;
  detail::Locked lock(*table);
  return detail::ArmedTimerPeriod(*table, window, id);
}

}  // namespace win
