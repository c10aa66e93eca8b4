/*
 * Checks the arguments, then blends the whole picture as one run of pixels, since its rows are
 * packed without gaps.
 */
#include "platform/pixbase/alpha_blend.h"

#include <algorithm>
#include <cstring>

#include "platform/pixbase/pixel_rows.h"
#include "platform/pixbase/screen_size.h"

int SW_Mem_AlphaBlend(uint16_t* target, const uint16_t* source, int width, int height, int alpha, int) {
  if (target == nullptr || width <= 0 || height <= 0) return 0;
  const size_t pixels = size_t(width) * size_t(height);
  if (pixels > pixbase::kScreenPixels) return 0;
  const auto a = static_cast<uint32_t>(std::clamp(alpha, 0, 32));
  // A missing source stays out of the copy even at full alpha and goes to the blend.
  if (source != nullptr && a == 32) {
    std::memmove(target, source, pixels * sizeof(uint16_t));
  } else {
    pixbase::BlendRowUniform(target, source, a, pixels);
  }
  return 1;
}
