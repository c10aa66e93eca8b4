#pragma once
// Facts about host processes read from /proc.
#include <cstdint>
#include <optional>

namespace kernel::detail {

// The process's start time in clock ticks since the host booted (with the id it names one process
// for ever: ids are reused, start times are not).
std::optional<std::uint64_t> ProcessStartTime(int pid);

// Bytes of memory private to the process (pages of its private mappings in memory), leaving out
// every shared mapping, the unit's sections among them. Empty when the process is gone.
std::optional<std::uint64_t> PrivateMemoryBytes(int pid);

}  // namespace kernel::detail
