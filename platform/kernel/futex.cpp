#include "platform/kernel/futex.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <ctime>

namespace kernel::detail {

void FutexWait(std::uint32_t* word, std::uint32_t expected, std::optional<std::int64_t> deadlineNs) {
  if (!deadlineNs) {
    ::syscall(SYS_futex, word, FUTEX_WAIT, expected, nullptr, nullptr, 0);
    return;
  }
  // FUTEX_WAIT_BITSET takes an absolute time on the monotonic clock, so a wait that is woken
  // early and goes back to sleep keeps its original deadline.
  timespec at{};
  at.tv_sec = static_cast<time_t>(*deadlineNs / 1000000000);
  at.tv_nsec = static_cast<long>(*deadlineNs % 1000000000);
  ::syscall(SYS_futex, word, FUTEX_WAIT_BITSET, expected, &at, nullptr, FUTEX_BITSET_MATCH_ANY);
}

void FutexWake(std::uint32_t* word) { ::syscall(SYS_futex, word, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0); }

void FutexWakeBoth(std::uint32_t* first, std::uint32_t* second) {
  // FUTEX_WAKE_OP wakes the first word's sleepers, adds 0 to the second word, and wakes its
  // sleepers when the word's old value passes a comparison with a 12-bit constant; no comparison
  // holds for every value, so the one taken holds for the sign the word has now. A waker that
  // changes the sign meanwhile wakes the second word itself, after its own change.
  const int now = static_cast<int>(std::atomic_ref<std::uint32_t>(*second).load(std::memory_order_relaxed));
  const int holds = now >= 0 ? FUTEX_OP_CMP_GE : FUTEX_OP_CMP_LT;
  void* const wakeAllOfSecond = reinterpret_cast<void*>(static_cast<long>(INT_MAX));  // passed in the time's place
  const long woken = ::syscall(SYS_futex, first, FUTEX_WAKE_OP, INT_MAX, wakeAllOfSecond, second,
                               FUTEX_OP(FUTEX_OP_ADD, 0, holds, 0));
  if (woken < 0) {  // a kernel without the operation: one call each
    FutexWake(first);
    FutexWake(second);
  }
}

std::int64_t MonotonicNs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace kernel::detail
