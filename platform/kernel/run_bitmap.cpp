/*
 * Finds, takes and returns runs of bits by scanning upward from bit 0, with bit n kept in byte n /
 * 8 at place n % 8.
 */
#include "platform/kernel/run_bitmap.h"

namespace kernel::detail {
namespace {

bool IsUsed(std::span<const std::uint8_t> bitmap, std::uint32_t bit) {
  return (bitmap[bit / 8] >> (bit % 8)) & 1u;
}

void Mark(std::span<std::uint8_t> bitmap, std::uint32_t first, std::uint32_t count, bool used) {
  for (std::uint32_t bit = first; bit < first + count; ++bit) {
    const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
    if (used) {
      bitmap[bit / 8] |= mask;
    } else {
      bitmap[bit / 8] &= static_cast<std::uint8_t>(~mask);
    }
  }
}

}  // namespace

std::optional<std::uint32_t> AllocateRun(std::span<std::uint8_t> bitmap, std::uint32_t count) {
  const std::uint64_t total = bitmap.size() * 8ull;
  if (count == 0 || count > total) return std::nullopt;
  std::uint32_t runStart = 0;
  std::uint32_t runLength = 0;
  for (std::uint32_t bit = 0; bit < total; ++bit) {
    if (IsUsed(bitmap, bit)) {
      runLength = 0;
      // With bits 0, 1 and 3 used and a count of 2, the start moves to 1, 2 and then 4, and bit 5
      // completes the run at 4.
      runStart = bit + 1;
      continue;
    }
    if (++runLength == count) {
      Mark(bitmap, runStart, count, true);
      return runStart;
    }
  }
  return std::nullopt;
}

// Clears the bits without looking at them, so the caller must pass the start and count of a run it
// holds.
void FreeRun(std::span<std::uint8_t> bitmap, std::uint32_t first, std::uint32_t count) {
  Mark(bitmap, first, count, false);
}

}  // namespace kernel::detail
