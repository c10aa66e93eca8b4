/*
 * Intersects a placed block with the screen and reports the visible part in both buffer and block
 * coordinates.
 */
#include "platform/pixbase/clip.h"

#include <algorithm>

#include "platform/pixbase/screen_size.h"

namespace pixbase {

std::optional<ClippedBlock> ClipToScreen(int64_t x, int64_t y, int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  int64_t left = std::max<int64_t>(x, 0);
  int64_t top = std::max<int64_t>(y, 0);
  int64_t right = std::min<int64_t>(x + width, kScreenWidth);
  int64_t bottom = std::min<int64_t>(y + height, kScreenHeight);
  if (left >= right || top >= bottom) return std::nullopt;
  // For x = -10 and width 50 on a wider screen, destX is 0, sourceX 10 and the width 40.
  return ClippedBlock{static_cast<int>(left),        static_cast<int>(top),
                      static_cast<int>(left - x),    static_cast<int>(top - y),
                      static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

}  // namespace pixbase
