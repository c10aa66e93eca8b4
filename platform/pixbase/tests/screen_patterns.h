#pragma once
// Screen-sized pictures whose pixels differ from their neighbours', so a pixel out of place is seen.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_size.h"

namespace pixbase_test {

inline std::vector<uint16_t> Pattern(unsigned seed) {
  std::vector<uint16_t> pixels(pixbase::kScreenPixels);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>((i + seed) * 40503u >> 3);
  return pixels;
}

inline void Paint(uint16_t* buffer, const std::vector<uint16_t>& pixels) { std::copy(pixels.begin(), pixels.end(), buffer); }

// The picture on the unit screen now.
inline std::vector<uint16_t> ScreenNow() {
  pixbase::ScreenLock lock;
  return {pixbase::ScreenPixels(), pixbase::ScreenPixels() + pixbase::kScreenPixels};
}

}  // namespace pixbase_test
