// DD_DrawUiObjectRotate: the clock hands.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/screen_size.h"

namespace {

struct Turn {
  double cos;
  double sin;
};

// Quarter turns are exact, so a hand at 0, 90, 180 or 270 degrees keeps every pixel.
Turn TurnOf(int angle) {
  int degrees = ((angle % 360) + 360) % 360;
  switch (degrees) {
    case 0: return {1, 0};
    case 90: return {0, 1};
    case 180: return {-1, 0};
    case 270: return {0, -1};
    default: {
      double radians = degrees * std::numbers::pi / 180.0;
      return {std::cos(radians), std::sin(radians)};
    }
  }
}

}  // namespace

int DD_DrawUiObjectRotate(uint16_t* buffer, const char16_t* name, int centreX, int centreY, int angle, int) {
  using namespace pixbase;
  if (buffer == nullptr) return 0;
  auto image = FindImageToDraw(name, "DD_DrawUiObjectRotate");
  if (!image) return 0;
  const Turn turn = TurnOf(angle);
  const double halfWidth = image->width / 2.0;
  const double halfHeight = image->height / 2.0;
  // Every pixel the turned image can cover lies within its half diagonal of the centre.
  const int reach = static_cast<int>(std::ceil(std::hypot(halfWidth, halfHeight))) + 1;
  const int64_t left = std::max<int64_t>(int64_t(centreX) - reach, 0);
  const int64_t right = std::min<int64_t>(int64_t(centreX) + reach, kScreenWidth);
  const int64_t top = std::max<int64_t>(int64_t(centreY) - reach, 0);
  const int64_t bottom = std::min<int64_t>(int64_t(centreY) + reach, kScreenHeight);
  int drawn = 0;
  for (int64_t py = top; py < bottom; ++py) {
    const double dy = double(py - centreY);
    for (int64_t px = left; px < right; ++px) {
      const double dx = double(px - centreX);
      // The destination pixel turned back onto the image (which turns clockwise); the centre pixel
      // of the screen, (centreX, centreY), takes the image's middle, width / 2 and height / 2.
      const double sx = std::floor(dx * turn.cos + dy * turn.sin + halfWidth);
      const double sy = std::floor(-dx * turn.sin + dy * turn.cos + halfHeight);
      if (sx < 0 || sy < 0 || sx >= image->width || sy >= image->height) continue;
      const size_t from = size_t(sy) * image->width + size_t(sx);
      const uint32_t alpha = image->alpha != nullptr ? Alpha8To32(image->alpha[from]) : 32;
      uint16_t& out = buffer[size_t(py) * kScreenWidth + size_t(px)];
      out = Blend565(image->colour[from], out, alpha);
      drawn = 1;
    }
  }
  return drawn;
}
