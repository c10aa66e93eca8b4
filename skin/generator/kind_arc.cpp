// arc: a stroke along a circle, transparent around it (the EQ knobs' position marks and rings).
//   centre=X,Y (the image's middle) radius=R (45 % of the shorter side) width=W (8)
//   from=DEG to=DEG (-180 and 180: the whole circle), clockwise from 12 o'clock
//   colour=COLOUR (white) caps=round|flat (round)
#include <algorithm>
#include <array>
#include <numbers>

#include "skin/generator/cairo_shapes.h"
#include "skin/generator/image_kinds.h"

namespace skingen {

void PaintArc(cairo_t* cr, Size size, ImageParams& params) {
  const double w = size.width;
  const double h = size.height;
  const Point centre = params.PointOr("centre", {w / 2, h / 2});
  const double radius = params.Number("radius", std::min(w, h) * 0.45, 1, 4000);
  const double width = params.Number("width", 8, 0.5, 1000);
  const double from = params.Number("from", -180, -360, 360);
  const double to = params.Number("to", 180, -360, 360);
  const Colour colour = params.ColourOr("colour", {1, 1, 1, 1});
  constexpr std::array<std::string_view, 2> kCaps = {"round", "flat"};
  const bool round = params.Choice("caps", kCaps, "round") == "round";
  if (to < from) params.Fault("to", "ends before from=");
  auto radians = [](double degrees) { return (degrees - 90) * std::numbers::pi / 180; };
  cairo_new_path(cr);
  cairo_arc(cr, centre.x, centre.y, radius, radians(from), radians(to));
  SetColour(cr, colour);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_stroke(cr);
}

}  // namespace skingen
