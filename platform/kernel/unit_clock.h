#pragma once
// The unit's one clock, read with the table lock held: milliseconds since the unit was created,
// following the monotonic clock, or the test's clock while a test drives it.
#include <cstdint>
#include <optional>

#include "platform/kernel/table_lock.h"
#include "platform/kernel/unit_table.h"

namespace kernel::detail {

std::uint64_t UnitNowMs(const UnitTable& table);

// The monotonic time at which the unit clock reaches `unitMs`; empty while a test drives the clock
// (then only AdvanceClock ends a wait).
std::optional<std::int64_t> MonotonicDeadline(const UnitTable& table, std::uint64_t unitMs);

// With a jumping test clock (TakeOverJumpingClock) moves it on to `unitMs`, unless it is past it,
// wakes the waiters whose time has come and returns true; otherwise false.
bool JumpClockTo(TableLock& lock, std::uint64_t unitMs);

// Wakes every waiter with a time-out whose time has come (all of them with `all`).
void WakeTimedWaiters(TableLock& lock, bool all);

}  // namespace kernel::detail
