/*
 * Claims a waiter record in the shared table for one blocking call and sleeps on its futex word.
 * Claiming, enlisting and releasing happen under the table lock, which is free only during the
 * sleep itself.
 */
#include "platform/kernel/blocking.h"

#include <algorithm>
#include <atomic>

#include "platform/kernel/error.h"
#include "platform/kernel/futex.h"
#include "platform/kernel/thread_identity.h"

namespace kernel::detail {

WaiterSlot::WaiterSlot(TableLock& lock) : lock_(lock) {
  UnitTable& table = lock.table();
  for (std::uint32_t i = 0; i < kMaxWaiters; ++i) {
    Waiter& waiter = table.waiters[i];
    if (waiter.inUse) continue;
    waiter.inUse = 1;
    waiter.objectCount = 0;
    waiter.timed = 0;
    waiter.asleep = 0;
    waiter.pid = CurrentThread().pid;
    waiter.tid = CurrentThread().tid;
    // One past the highest record claimed so far: taking record 4 raises it to at least 5, and
    // releasing a record does not lower it.
    table.header.waiterHighWater = std::max(table.header.waiterHighWater, i + 1);
    waiter_ = &waiter;
    return;
  }
  SetLastError(kErrorNotEnoughMemory);
}

WaiterSlot::~WaiterSlot() {
  if (!waiter_) return;
  waiter_->inUse = 0;
  waiter_->objectCount = 0;
}

void WaiterSlot::Sleep(const WatchList& watch, std::optional<std::uint64_t> deadline) {
  Waiter& waiter = *waiter_;
  std::copy(watch.objects, watch.objects + watch.count, waiter.objects);
  waiter.objectCount = watch.count;
  waiter.timed = deadline.has_value();
  waiter.deadline = deadline.value_or(0);
  // Read before the lock is let go: if the word changes between Unlock and FutexWait, the wait
  // returns at once and the wake is not lost.
  const std::uint32_t seen = std::atomic_ref<std::uint32_t>(waiter.futex).load(std::memory_order_acquire);
  const std::optional<std::int64_t> wakeAt = deadline ? MonotonicDeadline(lock_.table(), *deadline) : std::nullopt;
  waiter.asleep = 1;
  waiter.asleepAt = seen;
  lock_.Unlock();
  FutexWait(&waiter.futex, seen, wakeAt);
  lock_.Lock();
  waiter.asleep = 0;
}

}  // namespace kernel::detail
