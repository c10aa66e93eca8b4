#pragma once
// Blocking until objects of the unit change: the one loop behind waits, sleeps, and queue reads
// and writes that wait. The caller holds the table lock; a blocked thread sleeps on a futex word
// of its own in the table and uses no processor until a change to one of its objects, or its
// time-out, wakes it.
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/kernel/handle.h"
#include "platform/kernel/table_lock.h"
#include "platform/kernel/unit_clock.h"
#include "platform/kernel/unit_table.h"

namespace kernel::detail {

enum class Attempt { NotYet, Done, Failed };
enum class Blocked { Done, Failed, TimedOut };

// The objects whose changes may let an attempt succeed.
struct WatchList {
  std::uint16_t objects[kMaxWaitObjects];
  std::uint8_t count = 0;
  void Add(std::uint16_t object) {
    if (count < kMaxWaitObjects) objects[count++] = object;
  }
};

// A waiter record of the table, held for the length of one blocking call.
class WaiterSlot {
 public:
  explicit WaiterSlot(TableLock& lock);
  ~WaiterSlot();  // with the lock held
  WaiterSlot(const WaiterSlot&) = delete;
  WaiterSlot& operator=(const WaiterSlot&) = delete;

  explicit operator bool() const { return waiter_ != nullptr; }

  // Enlists for the objects and the deadline, lets the lock go, sleeps until woken, and takes the
  // lock again.
  void Sleep(const WatchList& watch, std::optional<std::uint64_t> deadline);

 private:
  TableLock& lock_;
  Waiter* waiter_ = nullptr;
};

// True when a wait with `deadline` ends by its time-out rather than sleep: the clock has reached
// the deadline, or a jumping test clock moved on to it.
inline bool TimeIsUp(TableLock& lock, std::optional<std::uint64_t> deadline) {
  return deadline && (UnitNowMs(lock.table()) >= *deadline || JumpClockTo(lock, *deadline));
}

// Calls attempt(watch) until it returns Done or Failed or the unit clock reaches `deadline` (a
// unit-clock time; none: never). With a deadline the clock has reached it never sleeps.
template <class AttemptFn>
Blocked BlockUntil(TableLock& lock, std::optional<std::uint64_t> deadline, AttemptFn&& attempt) {
  WatchList watch;
  Attempt result = attempt(watch);
  if (result != Attempt::NotYet) return result == Attempt::Done ? Blocked::Done : Blocked::Failed;
  if (TimeIsUp(lock, deadline)) return Blocked::TimedOut;
  WaiterSlot waiter(lock);
  if (!waiter) return Blocked::Failed;
  for (;;) {
    if (TimeIsUp(lock, deadline)) return Blocked::TimedOut;
    waiter.Sleep(watch, deadline);
    watch.count = 0;
    result = attempt(watch);
    if (result != Attempt::NotYet) return result == Attempt::Done ? Blocked::Done : Blocked::Failed;
  }
}

// The deadline of a time-out that starts now (kInfinite: none).
inline std::optional<std::uint64_t> DeadlineAfter(const UnitTable& table, std::uint32_t timeoutMs) {
  if (timeoutMs == kInfinite) return std::nullopt;
  return UnitNowMs(table) + timeoutMs;
}

// As BlockUntil, with the deadline timeoutMs (kInfinite: never) after now. With a time-out of 0 it
// never sleeps.
template <class AttemptFn>
Blocked Block(TableLock& lock, std::uint32_t timeoutMs, AttemptFn&& attempt) {
  return BlockUntil(lock, DeadlineAfter(lock.table(), timeoutMs), std::forward<AttemptFn>(attempt));
}

}  // namespace kernel::detail
