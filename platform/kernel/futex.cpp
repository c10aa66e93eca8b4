#include "platform/kernel/futex.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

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

std::int64_t MonotonicNs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

}  // namespace kernel::detail
