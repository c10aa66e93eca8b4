#pragma once
// The OSD layer: one 800 x 480 window of palette indexes per process, drawn into a copy that
// OSDWin_Show presents on the unit screen's OSD layer (screen_layers.h). Elements are blocks of an
// atlas, an image of palette indexes of the program's pack, copied at their places; texts are drawn
// in the palette entry nearest their colour. Blocks, fills and texts are clipped to the window.
// Every call is safe from any thread of the process.
#include <cstdint>

#include "platform/pixbase/font_handle.h"
#include "platform/pixbase/pix_rect.h"

namespace pixbase {
inline constexpr int kOsdPaletteEntries = 256;
inline constexpr int kOsdTextureSlots = 16;
}  // namespace pixbase

// Takes the window's palette (256 entries 0x00RRGGBB) and the atlas that `atlasName` names in the
// program's pack, and opens the layer. What was drawn before stays. An atlas the pack lacks gets a
// debug line and blocks draw nothing. 1, or 0 without a palette.
int OSDWin_init(const std::uint32_t* palette, const char* atlasName, int unused);

// Copies a width x height block of the atlas from (srcX, srcY) to (dstX, dstY) of the window, the
// places packed as dstX | srcX << 16 and dstY | srcY << 16. The X form keeps the window's pixel
// where the block holds index 0.
void OSDWin_UiObjectShow(std::uint32_t xs, std::uint32_t ys, int width, int height);
void OSDWin_UiObjectShowX(std::uint32_t xs, std::uint32_t ys, int width, int height);

// Fills a rectangle with a palette index.
void OSDWin_BrushRect(int x, int y, int width, int height, int index);

// Makes the whole window transparent.
void OSDWin_Clear();

// Presents the window on the OSD layer.
void OSDWin_Show();

// Renders a zero-terminated text in `font` (its height, else fontHeight) and `colour` (red | green
// << 8 | blue << 16) into an OSD texture slot, replacing what the slot held; an empty text makes an
// empty texture. 1, or 0 with a debug line for a slot out of range, a missing text or font.
int OSD_CreateTexture(const char16_t* text, pixbase::FontHandle font, int fontHeight, std::uint32_t colour, int slot);

// Draws a slot with its top-left corner at (x, y), or placed in `rect` by `placement`
// (text_placement.h). 1, or 0 for a slot out of range or an unknown placement.
int OSD_DrawTexture(int x, int y, int slot);
int OSD_DrawTextureRect(const PixRect& rect, int placement, int slot, std::uint32_t unused);

// Empties every OSD texture slot.
void OSDWin_ReleaseAllTexture();

namespace pixbase {

// The window's palette index at (x, y), kOsdTransparent where it is transparent: for the tests.
inline constexpr std::uint16_t kOsdTransparent = 0xFFFF;
std::uint16_t OsdWindowIndex(int x, int y);

// Empties the window, its palette, atlas and slots (between tests).
void ResetOsdWindow();

}  // namespace pixbase
