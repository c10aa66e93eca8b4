#pragma once
#include <cstdint>

// The last argument of DD_DrawUiObject: how much of an image's alpha the draw honours.
// Bits that are not listed here are ignored.
//
//   0      kDrawCopy   every pixel of the image is copied, its alpha ignored: opaque pieces such as
//                      volume-bar segments, the title band, full-screen pictures.
//   1      kDrawMasked pixels whose alpha is 0 are skipped, every other pixel is copied opaque:
//                      hard-edged sprites and animation frames (wave frames, animated backgrounds),
//                      and opaque backgrounds drawn by the same path.
//   0x200  kDrawBlend  every pixel is blended over the buffer by its alpha (0 skipped, 255 copied):
//                      buttons, icons and anything with soft edges.
//   0x201  kDrawBlend | kDrawMasked: the same as kDrawBlend, since blending skips alpha 0 already.
//
// An image stored without an alpha plane is opaque, so all modes copy it.
namespace pixbase {

inline constexpr uint32_t kDrawCopy = 0x000;
inline constexpr uint32_t kDrawMasked = 0x001;
inline constexpr uint32_t kDrawBlend = 0x200;

enum class AlphaUse { Ignore, Mask, Blend };

// The one place that turns a mode value into what the draw does with alpha.
constexpr AlphaUse AlphaUseOf(uint32_t mode) {
  if (mode & kDrawBlend) return AlphaUse::Blend;
  if (mode & kDrawMasked) return AlphaUse::Mask;
  return AlphaUse::Ignore;
}

// The placements of DD_DrawTexture, the other drawing call with a mode, are in text_placement.h.

}  // namespace pixbase
