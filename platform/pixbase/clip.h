#pragma once
#include <cstdint>
#include <optional>

namespace pixbase {

// The part of a width x height block placed at (x, y) that lies on the screen: where it goes in the
// buffer, which part of the block that is, and its size.
struct ClippedBlock {
  int destX;
  int destY;
  int sourceX;
  int sourceY;
  int width;
  int height;
};

// Nothing when no pixel of the block is on the screen (also for a width or height of 0 or less).
// Coordinates are taken as 64-bit so that no position a program passes can overflow.
std::optional<ClippedBlock> ClipToScreen(int64_t x, int64_t y, int64_t width, int64_t height);

}  // namespace pixbase
