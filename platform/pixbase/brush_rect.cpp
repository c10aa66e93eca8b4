/*
 * Clips the rectangle to the screen and fills what is left row by row.
 */
#include "platform/pixbase/brush_rect.h"

#include <algorithm>

#include "platform/pixbase/clip.h"
#include "platform/pixbase/screen_size.h"

int DD_BrushRect(uint16_t* buffer, const PixRect& rect, uint16_t colour) {
  if (buffer == nullptr) return 0;
  // Widened before subtracting, so extreme edges can't overflow; a reversed rectangle gives a
  // negative size, which ClipToScreen rejects.
  auto block = pixbase::ClipToScreen(rect.left, rect.top, int64_t(rect.right) - rect.left,
                                     int64_t(rect.bottom) - rect.top);
  if (!block) return 0;
  for (int r = 0; r < block->height; ++r)
    std::fill_n(buffer + size_t(block->destY + r) * pixbase::kScreenWidth + block->destX, block->width, colour);
  return 1;
}
