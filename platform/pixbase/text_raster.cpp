/*
 * Draws shaped glyphs in two passes. The first renders each glyph to a bitmap of its own and
 * tracks the leftmost and rightmost ink columns; the second adds the bitmaps into one coverage
 * image. The image's width depends on the ink of the whole line, so the bitmaps are held by owning
 * pointers between the passes. A glyph that fails to render or has no pixels is left out and the
 * rest of the line is still drawn.
 */
#include "platform/pixbase/text_raster.h"

#include FT_GLYPH_H
#include FT_OUTLINE_H

#include <algorithm>
#include <memory>
#include <string>

#include "platform/pixbase/pixbase_log.h"

namespace pixbase {
namespace {

struct GlyphDeleter {
  void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};
using GlyphPtr = std::unique_ptr<FT_GlyphRec_, GlyphDeleter>;

struct GlyphBitmap {
  GlyphPtr glyph;  // an FT_BitmapGlyph
  int left = 0;    // image column of the bitmap's first column, before the image is widened
  int top = 0;     // image row of the bitmap's first row
};

// Rounds 26.6 units down to whole pixels below zero too, where plain division would round towards
// zero: -1 gives -((1 + 63) / 64) = -1, and -64 gives -(127 / 64) = -1.
long FloorPixels(long fixed) { return fixed >= 0 ? fixed / 64 : -((-fixed + 63) / 64); }

GlyphPtr RenderGlyph(const RasterFace& face, unsigned glyphIndex, FT_Vector origin, bool antialias) {
  const FT_Int32 load = FT_LOAD_NO_BITMAP | (antialias ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO);
  if (FT_Load_Glyph(face.face, glyphIndex, load) != 0) return nullptr;
  FT_Glyph raw = nullptr;
  if (FT_Get_Glyph(face.face->glyph, &raw) != 0) return nullptr;
  GlyphPtr glyph(raw);
  if (glyph->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
  FT_Outline& outline = reinterpret_cast<FT_OutlineGlyph>(glyph.get())->outline;
  if (face.embolden > 0) FT_Outline_Embolden(&outline, face.embolden);
  if (face.slant) {
    // The shear of an oblique face: x += 0.21 y.
    FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
    FT_Outline_Transform(&outline, &shear);
  }
  // FT_Glyph_To_Bitmap puts the bitmap glyph in place of the outline and, with a last argument of
  // 1, destroys the outline on success. The smart pointer gives up ownership first so that the
  // outline is not freed twice; on failure `raw` is still the outline and is freed by hand.
  raw = glyph.release();
  if (FT_Glyph_To_Bitmap(&raw, antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO, &origin, 1) != 0) {
    FT_Done_Glyph(raw);
    return nullptr;
  }
  return GlyphPtr(raw);
}

std::uint8_t CoverageAt(const FT_Bitmap& bitmap, unsigned x, unsigned y) {
  const unsigned char* row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
  // A mono row packs eight pixels to the byte, leftmost in the top bit: x = 10 reads byte 1 with
  // the mask 0x80 >> 2 = 0x20.
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
  return row[x];
}

}  // namespace

TextImage RasterizeText(const ShapedText& shaped, const std::vector<RasterFace>& faces, int cellHeight, long baseline,
                        bool antialias) {
  // Adding half a pixel before the floor rounds to the nearest row: 1000 (15.625 pixels) becomes
  // 1032 / 64 = 16.
  const int baselineRow = static_cast<int>(FloorPixels(baseline + 32));
  std::vector<GlyphBitmap> bitmaps;
  bitmaps.reserve(shaped.glyphs.size());
  // The image spans at least the line's advance, rounded up to a whole pixel; ink can widen these
  // bounds but never narrow them.
  int inkLeft = 0;
  int inkRight = static_cast<int>(FloorPixels(shaped.advance + 63));
  for (const PlacedGlyph& placed : shaped.glyphs) {
    // Splits x into a whole column and a remainder of 0 to 63, which keeps the subpixel position:
    // x = -10 gives column -1 and remainder 54. The column is added back to the bitmap's `left`
    // below, while y goes to FreeType whole and is already part of `top`.
    const long column = FloorPixels(placed.x);
    const FT_Vector origin{placed.x - column * 64, placed.y};
    GlyphPtr glyph = RenderGlyph(faces[placed.face], placed.glyph, origin, antialias);
    if (!glyph) continue;
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph.get());
    if (bitmapGlyph->bitmap.width == 0 || bitmapGlyph->bitmap.rows == 0) continue;
    const int left = static_cast<int>(column) + bitmapGlyph->left;
    inkLeft = std::min(inkLeft, left);
    inkRight = std::max(inkRight, left + static_cast<int>(bitmapGlyph->bitmap.width));
    // FreeType counts `top` upwards from the baseline and image rows count downwards, hence the
    // subtraction: baseline row 16 and top 12 start at row 4.
    bitmaps.push_back(GlyphBitmap{std::move(glyph), left, baselineRow - bitmapGlyph->top});
  }

  TextImage image;
  image.height = cellHeight;
  image.width = inkRight - inkLeft;
  if (image.width > kMaxTextWidth) {
    LogLine("text: " + std::to_string(image.width) + " pixels wide, cut at " + std::to_string(kMaxTextWidth));
    image.width = kMaxTextWidth;
  }
  image.coverage.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  for (const GlyphBitmap& placed : bitmaps) {
    const FT_Bitmap& bitmap = reinterpret_cast<FT_BitmapGlyph>(placed.glyph.get())->bitmap;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
      const int row = placed.top + static_cast<int>(y);
      if (row < 0 || row >= image.height) continue;
      for (unsigned x = 0; x < bitmap.width; ++x) {
        const int column = placed.left - inkLeft + static_cast<int>(x);
        if (column < 0 || column >= image.width) continue;
        // New coverage fills only the share of the pixel still uncovered, so the sum cannot pass
        // 255: 128 over 128 gives 128 + 128 * 127 / 255 = 191.
        const unsigned add = CoverageAt(bitmap, x, y);
        std::uint8_t& pixel = image.coverage[static_cast<std::size_t>(row) * image.width + column];
        // Overlapping glyphs (joined letters, marks) cover their union.
        pixel = static_cast<std::uint8_t>(pixel + add * (255u - pixel) / 255u);
      }
    }
  }
  return image;
}

}  // namespace pixbase
