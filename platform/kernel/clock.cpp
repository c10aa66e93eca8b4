/*
 * Provides the unit's time, tick count and sleeps, and lets a test stop, advance or release the
 * shared clock. The clock state lies in the unit's table and is used under the table lock. Without
 * a table, time and sleeps fall back on the host's monotonic clock and nanosleep, and the test
 * functions do nothing.
 */
#include "platform/kernel/clock.h"

#include <sched.h>

#include <ctime>

#include "platform/kernel/attachment.h"
#include "platform/kernel/blocking.h"
#include "platform/kernel/futex.h"

namespace kernel {
namespace {

using detail::TableLock;
using detail::UnitTable;

// Without a unit the clock is this process's own: it starts with the process.
std::uint64_t ProcessMilliseconds() {
  static const std::int64_t start = detail::MonotonicNs();
  return static_cast<std::uint64_t>((detail::MonotonicNs() - start) / 1000000);
}

void HostSleep(std::uint32_t ms) {
  timespec span{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000};
  // An interrupted nanosleep writes the remaining time back into span, so the next round sleeps
  // only the rest.
  while (::nanosleep(&span, &span) != 0) {
  }
}

void TakeOver(std::uint32_t* tick, std::uint8_t mode) {
  UnitTable* table = detail::Table();
  if (!table) return;
  TableLock lock(*table);
  detail::UnitClock& clock = table->header.clock;
  // Read before the mode changes, so the test's time starts from the time the unit had reached.
  const std::uint64_t now = detail::UnitNowMs(*table);
  clock.testNowMs = now;
  clock.testMode = mode;
  // The base is a wrapping 32-bit difference. With now at 5000 and a tick of 100 it wraps below
  // zero, and TickCount adds 5000 back to give 100.
  if (tick) clock.tickBase = *tick - static_cast<std::uint32_t>(now);
  // Waits that sleep with a monotonic deadline now have to follow the test's clock instead.
  detail::WakeTimedWaiters(lock, true);
}

}  // namespace

std::uint64_t UnitMilliseconds() {
  UnitTable* table = detail::Table();
  if (!table) return ProcessMilliseconds();
  TableLock lock(*table);
  return detail::UnitNowMs(*table);
}

std::uint32_t TickCount() {
  UnitTable* table = detail::Table();
  if (!table) return static_cast<std::uint32_t>(ProcessMilliseconds());
  TableLock lock(*table);
  return static_cast<std::uint32_t>(detail::UnitNowMs(*table)) + table->header.clock.tickBase;
}

void Sleep(std::uint32_t ms) {
  if (ms == 0) {
    ::sched_yield();
    return;
  }
  UnitTable* table = detail::Table();
  if (!table) {
    if (ms == kInfinite) {
      for (;;) HostSleep(1000000);
    }
    HostSleep(ms);
    return;
  }
  TableLock lock(*table);
  // The attempt watches no object and is never done, so the sleep runs on to its time-out;
  // kInfinite sets no deadline.
  detail::Block(lock, ms, [](detail::WatchList&) { return detail::Attempt::NotYet; });
}

void TakeOverClock() { TakeOver(nullptr, detail::kClockStandsStill); }
void TakeOverClock(std::uint32_t tick) { TakeOver(&tick, detail::kClockStandsStill); }
void TakeOverJumpingClock(std::uint32_t tick) { TakeOver(&tick, detail::kClockJumps); }

void AdvanceClock(std::uint32_t ms) {
  UnitTable* table = detail::Table();
  if (!table) return;
  TableLock lock(*table);
  if (!table->header.clock.testMode) return;
  table->header.clock.testNowMs += ms;
  detail::WakeTimedWaiters(lock, false);
}

void ReleaseClock() {
  UnitTable* table = detail::Table();
  if (!table) return;
  TableLock lock(*table);
  detail::UnitClock& clock = table->header.clock;
  if (!clock.testMode) return;
  const std::int64_t sinceBoot = (detail::MonotonicNs() - clock.bootMonotonicNs) / 1000000;
  // The offset makes up the difference between the two clocks: test time 9000 at 4000 ms since
  // boot gives 5000. It is signed because the test's time may lie behind.
  clock.offsetMs = static_cast<std::int64_t>(clock.testNowMs) - sinceBoot;
  clock.testMode = detail::kClockFollowsHost;
  detail::WakeTimedWaiters(lock, true);
}

}  // namespace kernel
