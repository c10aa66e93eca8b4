// osd_atlas: Movix's OSD atlas, every element of the on-screen display at the atlas place the
// program copies it from; drawn in colours that the pack writer maps onto the theme's OSD palette.
//   accent=COLOUR (the colour's accent)   the rims, the notice icons and the bars' lit keys
// The disc notice icons of row 3100 are drawn in each theme's own bar colour, one per theme.
#include <string>

#include "movix/osd/osd_palette_source.h"
#include "skin/generator/cairo_shapes.h"
#include "skin/generator/font_faces.h"
#include "skin/generator/image_kinds.h"
#include "skin/generator/osd_atlas_bars.h"
#include "skin/generator/text_paint.h"

namespace skingen {
namespace {

struct AtlasBlock {
  double x, y, w, h;
  char32_t glyph;  // 0: a panel without a glyph
};

// The blocks and their atlas places.
constexpr AtlasBlock kPanels[] = {
    {0, 2173, 300, 140, 0xE04C},    // no signal
    {380, 2173, 400, 160, 0xE88E},  // video blocked, and the mirror bar's notice
    {0, 2927, 500, 90, 0},          // the notice panel
};
constexpr AtlasBlock kIcons[] = {
    {0, 2453, 80, 80, 0xE050},   // volume
    {0, 2535, 80, 80, 0xE04F},   // muted
    {0, 3014, 70, 70, 0xE88E},   {100, 3014, 70, 70, 0xE002}, {200, 3014, 70, 70, 0xE000},
    {300, 3014, 70, 70, 0xE897}, {500, 3014, 70, 70, 0xE1E0}, {596, 3014, 70, 70, 0xE0B0},
    {700, 3014, 70, 70, 0xE1A7},
};

Colour FromRgb(std::uint32_t rgb) {
  return {(rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1};
}

void Glyph(cairo_t* cr, ImageParams& params, char32_t code, double size, Point centre, Colour colour) {
  std::string why;
  const FontFace* face = FindFontFace(kIconFamily, false, &why);
  if (face == nullptr) {
    params.Fault("kind", why);
    return;
  }
  DrawGlyph(cr, *face, code, size, centre, colour);
}

}  // namespace

void PaintOsdAtlas(cairo_t* cr, Size, ImageParams& params) {
  const Colour accent = params.ColourOr("accent", {0.8, 0.2, 0.2, 1});
  const Colour white{1, 1, 1, 1};
  const Colour dark = FromRgb(movix::OSD_DARK_COLOUR);
  for (const AtlasBlock& block : kPanels) {
    RoundedRectanglePath(cr, block.x + 1, block.y + 1, block.w - 2, block.h - 2, 14);
    SetColour(cr, {0.16, 0.16, 0.16, 1});
    cairo_fill_preserve(cr);
    SetColour(cr, accent);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (block.glyph != 0)
      Glyph(cr, params, block.glyph, block.h * 0.45, {block.x + block.w / 2, block.y + block.h * 0.32}, white);
  }
  for (const AtlasBlock& block : kIcons) {
    cairo_new_path(cr);
    cairo_arc(cr, block.x + block.w / 2, block.y + block.h / 2, block.w / 2 - 2, 0, 6.2832);
    SetColour(cr, dark);
    cairo_fill(cr);
    Glyph(cr, params, block.glyph, block.w * 0.6, {block.x + block.w / 2, block.y + block.h / 2}, accent);
  }
  for (int theme = 0; theme < movix::OSD_THEMES; ++theme) {
    const double x = 100.0 * theme, y = 3100;
    cairo_new_path(cr);
    cairo_arc(cr, x + 35, y + 35, 33, 0, 6.2832);
    SetColour(cr, dark);
    cairo_fill(cr);
    Glyph(cr, params, 0xE019, 44, {x + 35, y + 35}, FromRgb(movix::OSD_THEME_ENTRIES[theme].ThemeColour));
  }
  PaintOsdBars(cr, params, accent);
}

}  // namespace skingen
