// icon: an icon glyph, transparent around it.
//   glyph=e88a colour=COLOUR (white) glyph_size=PX (60 % of the shorter side)
//   disc=COLOUR disc_bottom=COLOUR   a round plate under the glyph, with a gradient if both given
//   ring=COLOUR ring_width=W (2)     a circle around it
//   level=FRACTION (0..1) level_colour=COLOUR level_width=W (4)   a level shown along the circle,
//                                    clockwise from bottom left over three quarters of the circle
#include <algorithm>
#include <numbers>

#include "skin/generator/cairo_shapes.h"
#include "skin/generator/image_kinds.h"
#include "skin/generator/painted_text.h"

namespace skingen {

void PaintIcon(cairo_t* cr, Size size, ImageParams& params) {
  const double w = size.width;
  const double h = size.height;
  const double side = std::min(w, h);
  const Point centre{w / 2, h / 2};
  const auto ring = params.OptionalColour("ring");
  const double ringWidth = ring ? params.Number("ring_width", 2, 0.5, 100) : 0;
  const double radius = side / 2 - ringWidth / 2 - 0.5;

  if (auto disc = params.OptionalColour("disc")) {
    const Colour discBottom = params.ColourOr("disc_bottom", *disc);
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    SetVerticalGradient(cr, centre.y - radius, centre.y + radius, *disc, discBottom);
    cairo_fill(cr);
  }
  if (ring) {
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    SetColour(cr, *ring);
    cairo_set_line_width(cr, ringWidth);
    cairo_stroke(cr);
  }
  if (params.Has("level")) {
    const double level = params.Number("level", 0, 0, 1);
    const double levelWidth = params.Number("level_width", 4, 0.5, 100);
    const Colour levelColour = params.ColourOr("level_colour", {1, 1, 1, 1});
    const double levelRadius = radius - levelWidth / 2 - ringWidth / 2 - 1;
    constexpr double kStart = 135 * std::numbers::pi / 180;  // bottom left, angles from 3 o'clock
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, levelWidth);
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, levelRadius, kStart, kStart + 1.5 * std::numbers::pi);
    SetColour(cr, {1, 1, 1, 0.18});
    cairo_stroke(cr);
    if (level > 0) {
      cairo_new_path(cr);
      cairo_arc(cr, centre.x, centre.y, levelRadius, kStart, kStart + 1.5 * std::numbers::pi * level);
      SetColour(cr, levelColour);
      cairo_stroke(cr);
    }
  }
  const double glyphSize = params.Number("glyph_size", side * 0.6, 4, 2000);
  const Colour colour = params.ColourOr("colour", {1, 1, 1, 1});
  if (!PaintGlyphValue(cr, params, "glyph", glyphSize, centre, colour)) params.Fault("glyph", "no glyph=");
}

}  // namespace skingen
