#include "platform/pixbase/text_blend.h"

#include <algorithm>
#include <cstddef>

#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/screen_size.h"

namespace pixbase {

std::uint16_t TextColour565(std::uint32_t colour) {
  return Rgb565(static_cast<std::uint8_t>(colour & 0xFF), static_cast<std::uint8_t>((colour >> 8) & 0xFF),
                static_cast<std::uint8_t>((colour >> 16) & 0xFF));
}

void BlendTextImage(std::uint16_t* buffer, const TextImage& image, int x, int y, const PixRect& clip,
                    std::uint16_t colour) {
  const std::int64_t left = std::max<std::int64_t>(clip.left, x);
  const std::int64_t top = std::max<std::int64_t>(clip.top, y);
  const std::int64_t right = std::min<std::int64_t>(clip.right, std::int64_t{x} + image.width);
  const std::int64_t bottom = std::min<std::int64_t>(clip.bottom, std::int64_t{y} + image.height);
  for (std::int64_t row = top; row < bottom; ++row) {
    std::uint16_t* target = buffer + static_cast<std::size_t>(row) * kScreenWidth;
    const int imageRow = static_cast<int>(row - y);
    for (std::int64_t column = left; column < right; ++column) {
      const std::uint8_t coverage = image.At(static_cast<int>(column - x), imageRow);
      if (coverage == 0) continue;
      target[column] = Blend565(colour, target[column], Alpha8To32(coverage));
    }
  }
}

}  // namespace pixbase
