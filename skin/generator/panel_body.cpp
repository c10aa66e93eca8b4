/*
 * Paints a rounded body as layers over a single path: gradient fill, gloss, then rim, with the
 * preserving calls keeping the path for the next layer.
 */
#include "skin/generator/panel_body.h"

#include "skin/generator/cairo_shapes.h"

namespace skingen {

void PaintPanelBody(cairo_t* cr, Size size, ImageParams& params) {
  const double radius = params.Number("radius", 14, 0, 2000);
  Colour top;
  Colour bottom;
  // fill wins over top and bottom. With none of the three, fill is the one asked for; top or
  // bottom alone makes both required.
  if (params.Has("fill") || !(params.Has("top") || params.Has("bottom"))) {
    top = bottom = params.RequiredColour("fill");
  } else {
    top = params.RequiredColour("top");
    bottom = params.RequiredColour("bottom");
  }
  const double gloss = params.Number("gloss", 0, 0, 100) / 100;
  const auto rim = params.OptionalColour("rim");
  const double rimWidth = rim ? params.Number("rim_width", 1.5, 0.5, 20) : 0;

  // The shape lies half a rim inside the image so that the rim is not cut at the edges.
  const double inset = rimWidth / 2;
  // An image 100 wide with a rim of 1.5 gives inset 0.75 and w 98.5; the stroke spreads 0.75 to
  // both sides and so ends at 0 and 100.
  const double w = size.width - 2 * inset;
  const double h = size.height - 2 * inset;
  cairo_save(cr);
  RoundedRectanglePath(cr, inset, inset, w, h, radius);
  SetVerticalGradient(cr, inset, inset + h, top, bottom);
  cairo_fill_preserve(cr);
  if (gloss > 0) {
    SetVerticalGradient(cr, inset, inset + h / 2, Colour{1, 1, 1, gloss}, Colour{1, 1, 1, 0});
    cairo_fill_preserve(cr);
  }
  if (rim) {
    SetColour(cr, *rim);
    cairo_set_line_width(cr, rimWidth);
    cairo_stroke_preserve(cr);
  }
  // cairo_restore does not bring back the path, so without this the shape would join the caller's
  // next drawing.
  cairo_new_path(cr);
  cairo_restore(cr);
}

}  // namespace skingen
