#pragma once
// First-fit allocation of runs of granules tracked by one bit each (the section arena, the queue
// heap). The bitmap lives in the unit table; callers hold the table lock.
#include <cstdint>
#include <optional>
#include <span>

namespace kernel::detail {

// The first granule of `count` free granules in a row, now marked used; empty when no run fits.
std::optional<std::uint32_t> AllocateRun(std::span<std::uint8_t> bitmap, std::uint32_t count);

// Marks `count` granules from `first` free again.
void FreeRun(std::span<std::uint8_t> bitmap, std::uint32_t first, std::uint32_t count);

}  // namespace kernel::detail
