/*
 * Works out where a texture's corner lands and which screen pixels it may touch. The placement
 * picks the corner, while the clip is computed separately, so a corner may lie off the screen or
 * outside the rectangle.
 */
#include "platform/pixbase/text_placement.h"

#include <algorithm>
#include <cstdint>

#include "platform/pixbase/screen_size.h"

namespace pixbase {
namespace {

// Sums of a program's coordinates and a texture's size are taken in 64 bits and clamped back.
int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Rounds down for negative values too, where plain division rounds towards zero: a texture 103
// wide in a rectangle 100 wide gives -3, hence -2 and not -1.
std::int64_t FloorHalf(std::int64_t value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

PixRect Intersect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
  PixRect clip;
  clip.left = ClampToInt(std::max<std::int64_t>(left, 0));
  clip.top = ClampToInt(std::max<std::int64_t>(top, 0));
  clip.right = ClampToInt(std::min<std::int64_t>(right, kScreenWidth));
  clip.bottom = ClampToInt(std::min<std::int64_t>(bottom, kScreenHeight));
  // A rectangle wholly off the screen would give crossed edges: 900 to 1000 on a screen 800 wide
  // becomes 900 to 800, then the empty 900 to 900.
  if (clip.right < clip.left) clip.right = clip.left;
  if (clip.bottom < clip.top) clip.bottom = clip.top;
  return clip;
}

}  // namespace

std::optional<TexturePosition> PlaceTexture(const PixRect& rect, int placement, int width, int height) {
  const std::int64_t left = rect.left;
  const std::int64_t top = rect.top;
  const std::int64_t right = rect.right;
  const std::int64_t bottom = rect.bottom;
  TexturePosition position;
  switch (placement) {
    case kPlaceAtCorner:
      position.x = rect.left;
      position.y = rect.top;
      position.clip = Intersect(0, 0, kScreenWidth, kScreenHeight);
      return position;
    case kPlaceCentred:
    case kPlaceRight: {
      // Equal edges pass and give an empty clip.
      if (right < left || bottom < top) return std::nullopt;
      const std::int64_t x = placement == kPlaceCentred ? left + FloorHalf(right - left - width) : right - width;
      position.x = ClampToInt(x);
      position.y = ClampToInt(top + FloorHalf(bottom - top - height));
      position.clip = Intersect(left, top, right, bottom);
      return position;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace pixbase
