#pragma once
#include <cstdint>
#include <span>

namespace fs {

// Characters first..last, every `stride`-th one, fold to themselves plus `delta`.
struct FoldRange {
  char16_t first;
  char16_t last;
  std::uint8_t stride;
  std::int32_t delta;
};

// The simple case folding of the Basic Multilingual Plane, ordered by `first`, ranges disjoint.
std::span<const FoldRange> CaseFoldRanges();

}  // namespace fs
