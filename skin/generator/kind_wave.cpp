// wave: a sine wave across the image, transparent around it (the frames of an animated wave, each
// with its own phase).
//   colour=COLOUR (white) width=W (4) amplitude=PX (30 % of the height) wavelength=PX (the width / 3)
//   phase=DEG (0)  lines=N (1): more lines, each fainter and a little behind the one before
#include <algorithm>
#include <cmath>
#include <numbers>

#include "skin/generator/cairo_shapes.h"
#include "skin/generator/image_kinds.h"

namespace skingen {

void PaintWave(cairo_t* cr, Size size, ImageParams& params) {
  const double w = size.width;
  const double h = size.height;
  const Colour colour = params.ColourOr("colour", {1, 1, 1, 1});
  const double width = params.Number("width", 4, 0.5, 100);
  const double amplitude = params.Number("amplitude", h * 0.3, 0, h / 2);
  const double wavelength = params.Number("wavelength", w / 3, 4, 100000);
  const double phase = params.Number("phase", 0, -3600, 3600) * std::numbers::pi / 180;
  const int lines = static_cast<int>(params.Number("lines", 1, 1, 8));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int line = lines - 1; line >= 0; --line) {
    const double lag = line * 0.6;
    const double scale = 1.0 - line * 0.22;
    Colour c = colour;
    c.a *= 1.0 - line * 0.3;
    cairo_new_path(cr);
    for (int x = 0; x <= size.width; x += 2) {
      const double y = h / 2 - amplitude * scale * std::sin(2 * std::numbers::pi * x / wavelength + phase - lag);
      if (x == 0) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
    SetColour(cr, c);
    cairo_set_line_width(cr, width * scale);
    cairo_stroke(cr);
  }
}

}  // namespace skingen
