// dial: the marks of a clock face around the image's centre and a cap over the centre, transparent
// between them, so that hands drawn under it stay visible (the home clock draws it over its hands).
//   colour=COLOUR (white)  radius=R (the outer end of the marks: 46 % of the shorter side)
//   hour_length=PX (14) hour_width=W (4)  minute_length=PX (6) minute_width=W (1.5)
//   cap=COLOUR cap_radius=R (8)  ring=COLOUR ring_width=W (2): a circle just outside the marks
#include <algorithm>
#include <cmath>
#include <numbers>

#include "skin/generator/cairo_shapes.h"
#include "skin/generator/image_kinds.h"

namespace skingen {

void PaintDial(cairo_t* cr, Size size, ImageParams& params) {
  const double w = size.width;
  const double h = size.height;
  const Point centre{w / 2, h / 2};
  const double outer = params.Number("radius", std::min(w, h) * 0.46, 2, 4000);
  const Colour colour = params.ColourOr("colour", {1, 1, 1, 1});
  const double hourLength = params.Number("hour_length", 14, 1, outer);
  const double hourWidth = params.Number("hour_width", 4, 0.5, 100);
  const double minuteLength = params.Number("minute_length", 6, 0, outer);
  const double minuteWidth = params.Number("minute_width", 1.5, 0.5, 100);
  const auto cap = params.OptionalColour("cap");
  const double capRadius = params.Number("cap_radius", 8, 1, outer);
  const auto ring = params.OptionalColour("ring");
  const double ringWidth = params.Number("ring_width", 2, 0.5, 100);

  SetColour(cr, colour);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int mark = 0; mark < 60; ++mark) {
    const bool hour = mark % 5 == 0;
    const double length = hour ? hourLength : minuteLength;
    if (length <= 0) continue;
    const double angle = mark * 6 * std::numbers::pi / 180;
    const double dx = std::sin(angle), dy = -std::cos(angle);
    cairo_new_path(cr);
    cairo_move_to(cr, centre.x + dx * (outer - length), centre.y + dy * (outer - length));
    cairo_line_to(cr, centre.x + dx * outer, centre.y + dy * outer);
    cairo_set_line_width(cr, hour ? hourWidth : minuteWidth);
    cairo_stroke(cr);
  }
  if (ring) {
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, outer + ringWidth / 2 + 3, 0, 2 * std::numbers::pi);
    SetColour(cr, *ring);
    cairo_set_line_width(cr, ringWidth);
    cairo_stroke(cr);
  }
  if (cap) {
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, capRadius, 0, 2 * std::numbers::pi);
    SetColour(cr, *cap);
    cairo_fill(cr);
  }
}

}  // namespace skingen
