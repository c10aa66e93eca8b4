#pragma once
#include <cstddef>
#include <cstdint>

namespace pixbase {

// The unit's screen, and every drawing buffer: rows of 800 RGB565 pixels of 2 bytes, 480 rows,
// top row first, no padding (a row is 1600 bytes).
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 480;
inline constexpr size_t kScreenPixels = size_t(kScreenWidth) * kScreenHeight;
inline constexpr size_t kScreenBytes = kScreenPixels * sizeof(uint16_t);

}  // namespace pixbase
