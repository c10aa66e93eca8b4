/*
 * Puts a rendered line of text into a screen-sized RGB565 buffer, using the glyph coverage as
 * alpha. The blend takes a colour already in RGB565, which the conversion here supplies. Buffer
 * rows are indexed without a check, so the clip must lie within the screen.
 */
#include "platform/pixbase/text_blend.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/pixbase/pixel_rows.h"
#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/screen_size.h"

namespace pixbase {

// Red sits in the low byte: 0x000000FF becomes 0xF800.
std::uint16_t TextColour565(std::uint32_t colour) {
  return Rgb565(static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
                static_cast<std::uint8_t>((colour >> 16) & 0xFF));
}

void BlendTextImage(std::uint16_t* buffer, const TextImage& image, int x, int y, const PixRect& clip,
                    std::uint16_t colour) {
  // The 64-bit sums keep x plus the width from overflowing. With x = -10 and a clip starting at 0,
  // left is 0 and each row reads its coverage from column 10.
  const std::int64_t left = std::max<std::int64_t>(clip.left, x);
  const std::int64_t top = std::max<std::int64_t>(clip.top, y);
  const std::int64_t right = std::min<std::int64_t>(clip.right, std::int64_t{x} + image.width);
  const std::int64_t bottom = std::min<std::int64_t>(clip.bottom, std::int64_t{y} + image.height);
  if (left >= right || top >= bottom) return;
  // The text's colour as a run of pixels, so that each row is one vector blend by its coverage
  // (coverage 0 leaves the pixel exactly as it was).
  const std::size_t count = static_cast<std::size_t>(right - left);
  const std::vector<std::uint16_t> colourRun(count, colour);
  for (std::int64_t row = top; row < bottom; ++row) {
    std::uint16_t* target = buffer + static_cast<std::size_t>(row) * kScreenWidth + left;
    const std::uint8_t* coverage =
        image.coverage.data() + static_cast<std::size_t>(row - y) * image.width + static_cast<std::size_t>(left - x);
    BlendRowByAlpha(target, colourRun.data(), coverage, count);
  }
}

}  // namespace pixbase
