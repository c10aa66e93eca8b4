#pragma once
#include <optional>

#include "platform/pixbase/pix_rect.h"

namespace pixbase {

// The third argument of DD_DrawTexture: where a texture goes in the rectangle {left, top, right,
// bottom} (right and bottom outside it).
//
//   0  kPlaceAtCorner  the texture's top-left corner at (left, top); right and bottom are not used
//                      and the text runs on past them, clipped only by the buffer. Labels, the
//                      clock, tags and titles: their callers pass a nominal box (100 pixels wide,
//                      one font size high) whatever the text's length.
//   1  kPlaceCentred   centred in the rectangle both ways and clipped to it: values, button
//                      captions, notices.
//   2  kPlaceRight     its right edge on the rectangle's right, centred vertically, clipped to the
//                      rectangle: right-to-left text (the Hebrew search key) and a label that ends
//                      at a button.
//
// When centring leaves an odd pixel, it stays right of and below the texture. Any other value draws nothing.
inline constexpr int kPlaceAtCorner = 0;
inline constexpr int kPlaceCentred = 1;
inline constexpr int kPlaceRight = 2;

// Where a texture's top-left corner goes and the part of the buffer it may cover.
struct TexturePosition {
  int x = 0;
  int y = 0;
  PixRect clip;  // within the screen; may be empty
};

// The one place that turns a placement into a position. Empty for an unknown placement or, for
// the placements that use the whole rectangle, one whose right is left of its left or whose bottom
// is above its top.
std::optional<TexturePosition> PlaceTexture(const PixRect& rect, int placement, int width, int height);

}  // namespace pixbase
