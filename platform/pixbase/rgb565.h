#pragma once
#include <cstdint>

namespace pixbase {

// Blends two RGB565 pixels channel by channel: (src * alpha + dst * (32 - alpha)) / 32, truncated,
// for alpha 0..32, so alpha 32 gives src and 0 gives dst exactly.
inline uint16_t Blend565(uint16_t src, uint16_t dst, uint32_t alpha32) {
  const uint32_t keep = 32 - alpha32;
  const uint32_t r = ((src >> 11) * alpha32 + (dst >> 11) * keep) >> 5;
  const uint32_t g = (((src >> 5) & 63) * alpha32 + ((dst >> 5) & 63) * keep) >> 5;
  const uint32_t b = ((src & 31) * alpha32 + (dst & 31) * keep) >> 5;
  return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

// An 8-bit alpha (0 transparent, 255 opaque) in the 0..32 steps of Blend565.
inline uint32_t Alpha8To32(uint8_t alpha) { return (uint32_t(alpha) + 4) >> 3; }

inline uint16_t Rgb565(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<uint16_t>((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
}

}  // namespace pixbase
