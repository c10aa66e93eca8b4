/*
 * Converts between the unit's milliseconds and monotonic nanoseconds, and wakes timed waiters when
 * a test's clock takes the place of real time.
 */
#include "platform/kernel/unit_clock.h"

#include <algorithm>

#include "platform/kernel/futex.h"

namespace kernel::detail {

std::uint64_t UnitNowMs(const UnitTable& table) {
  const UnitClock& clock = table.header.clock;
  if (clock.testMode) return clock.testNowMs;
  const std::int64_t sinceBoot = (MonotonicNs() - clock.bootMonotonicNs) / 1000000;
  return static_cast<std::uint64_t>(sinceBoot + clock.offsetMs);
}

std::optional<std::int64_t> MonotonicDeadline(const UnitTable& table, std::uint64_t unitMs) {
  const UnitClock& clock = table.header.clock;
  if (clock.testMode) return std::nullopt;
  // The inverse of UnitNowMs: with boot at 1,000,000,000 ns and an offset of 500, unit time 2500
  // is reached 2000 ms after boot, at 3,000,000,000 ns.
  return clock.bootMonotonicNs + (static_cast<std::int64_t>(unitMs) - clock.offsetMs) * 1000000;
}

void WakeTimedWaiters(TableLock& lock, bool all) {
  UnitTable& table = lock.table();
  const std::uint64_t now = UnitNowMs(table);
  const std::uint32_t end = std::min(table.header.waiterHighWater, kMaxWaiters);
  for (std::uint32_t i = 0; i < end; ++i) {
    Waiter& waiter = table.waiters[i];
    if (waiter.inUse && waiter.timed && (all || waiter.deadline <= now)) lock.Wake(waiter);
  }
}

bool JumpClockTo(TableLock& lock, std::uint64_t unitMs) {
  UnitClock& clock = lock.table().header.clock;
  if (clock.testMode != kClockJumps) return false;
  // The clock never runs backwards: at 500, a jump to 300 leaves it at 500.
  clock.testNowMs = std::max(clock.testNowMs, unitMs);
  WakeTimedWaiters(lock, false);
  return true;
}

}  // namespace kernel::detail
