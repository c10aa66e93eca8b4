#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/pixbase/font_handle.h"
#include "platform/pixbase/pix_rect.h"
#include "platform/pixbase/text_placement.h"

// Text textures: lines of text rendered once into numbered slots of this process and drawn into
// drawing buffers as often as needed. Every call is safe from any thread of the process. A slot
// outside 0..kTextureSlots - 1 fails with a debug line.

namespace pixbase {
inline constexpr int kTextureSlots = 64;
inline constexpr std::uint16_t kDefaultTextureBgColor = 0x4208;
}  // namespace pixbase

// Renders the zero-terminated UTF-16 `text` in `font` and `colour` (0x00BBGGRR, red in the low byte)
// into `slot`, replacing what the slot held. The font's own height decides the cell; `fontHeight`
// gives it when the font's height is 0. An empty text makes an empty texture, which draws nothing.
// 1 when the slot holds the new texture, 0 (with a debug line, the slot unchanged) for a missing
// text, a text longer than 1024 units, an unknown font, a height out of range, or when no face is
// installed.
int DD_CreateTexture(const char16_t* text, pixbase::FontHandle font, int fontHeight, std::uint32_t colour, int slot);

// Draws the texture of `slot` into an 800 x 480 RGB565 buffer, placed in `rect` by `placement`
// (text_placement.h), its colour blended over the buffer's pixels by the glyphs' coverage and
// clipped as the placement says and at the buffer's edges. An empty slot draws nothing. 1 when the
// call was valid, 0 (with a debug line) for a missing buffer, an unknown placement, an inverted
// rectangle or a slot out of range.
int DD_DrawTexture(std::uint16_t* buffer, const PixRect& rect, int placement, int slot);

// Empties one slot (1; 0 for a slot out of range) or all of them.
int DD_ReleaseTexture(int slot);
void DD_ReleaseAllTexture();

// The RGB565 colour behind a texture's text where the texture is taken as an image of its own
// (TextureImage565); textures made from now on keep it. Drawing into a buffer blends over the
// buffer's own pixels instead, so edges look right on every background. Starts as 0x4208.
void DD_SetTextureBgColor(std::uint16_t colour);

namespace pixbase {

struct TextureSize {
  int width = 0;
  int height = 0;
};

// The size of the texture in `slot`; empty for an empty slot or one out of range.
std::optional<TextureSize> SizeOfTexture(int slot);

// The texture in `slot` as an opaque RGB565 image, rows of its width: its colour over the
// background colour it was made with, by coverage. Empty for an empty slot or one out of range.
std::optional<std::vector<std::uint16_t>> TextureImage565(int slot);

}  // namespace pixbase
