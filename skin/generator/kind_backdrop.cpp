// backdrop: an opaque screen background.
//   size=800,480 top=#rrggbb bottom=#rrggbb      the vertical gradient under everything
//   glow=COLOUR glow_at=X,Y glow_radius=R        a soft light (optional)
//   pattern=NAME pattern_colour=COLOUR ...       see backdrop_patterns.h (optional)
//   vignette=PERCENT                             darker corners (optional)
//   dither=yes|no (yes)                          an ordered dither against the screen's bands
#include <array>
#include <cmath>

#include "skin/generator/backdrop_patterns.h"
#include "skin/generator/cairo_shapes.h"
#include "skin/generator/dither_565.h"
#include "skin/generator/image_kinds.h"

namespace skingen {
namespace {

void PaintVignette(cairo_t* cr, Size size, double strength) {
  const double cx = size.width / 2.0;
  const double cy = size.height / 2.0;
  const double reach = std::hypot(cx, cy);
  cairo_pattern_t* shade = cairo_pattern_create_radial(cx, cy, reach * 0.45, cx, cy, reach);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, strength);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
}

}  // namespace

void PaintBackdrop(cairo_t* cr, Size size, ImageParams& params) {
  const Colour top = params.RequiredColour("top");
  const Colour bottom = params.RequiredColour("bottom");
  SetVerticalGradient(cr, 0, size.height, {top.r, top.g, top.b, 1}, {bottom.r, bottom.g, bottom.b, 1});
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

  if (auto glow = params.OptionalColour("glow")) {
    Point at = params.PointOr("glow_at", {size.width / 2.0, size.height / 3.0});
    double radius = params.Number("glow_radius", std::max(size.width, size.height) / 2.0, 1, 10000);
    PaintGlow(cr, at.x, at.y, radius, *glow);
  }
  PaintBackdropPattern(cr, size, params);
  if (double vignette = params.Number("vignette", 0, 0, 100); vignette > 0) PaintVignette(cr, size, vignette / 100);
  constexpr std::array<std::string_view, 2> kYesNo = {"yes", "no"};
  if (params.Choice("dither", kYesNo, "yes") == "yes") DitherFor565(cairo_get_target(cr));
}

}  // namespace skingen
