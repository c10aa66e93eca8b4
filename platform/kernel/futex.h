#pragma once
// Sleeping on and waking a 32-bit word in memory shared between processes.
#include <cstdint>
#include <optional>

namespace kernel::detail {

// Sleeps while *word == expected, until woken or (when given) the monotonic clock reaches
// deadlineNs. May return early; callers look again.
void FutexWait(std::uint32_t* word, std::uint32_t expected, std::optional<std::int64_t> deadlineNs);

// Wakes the threads sleeping on the word.
void FutexWake(std::uint32_t* word);

// Wakes the threads sleeping on either word in one call, so that the second word's sleepers are
// not kept waiting behind the first's wake. Neither word changes.
void FutexWakeBoth(std::uint32_t* first, std::uint32_t* second);

// The monotonic clock in nanoseconds.
std::int64_t MonotonicNs();

}  // namespace kernel::detail
