#pragma once
// The shapes the skin's images are made of, as cairo paths and sources.
#include <cairo.h>

#include "skin/generator/colour.h"

namespace skingen {

void SetColour(cairo_t* cr, Colour colour);

// A rectangle with corners rounded by `radius` (cut to half the shorter side).
void RoundedRectanglePath(cairo_t* cr, double x, double y, double width, double height, double radius);

// A source running from `top` at y0 to `bottom` at y1.
void SetVerticalGradient(cairo_t* cr, double y0, double y1, Colour top, Colour bottom);

// A radial glow: `colour` at the centre, fading to nothing at `radius`.
void PaintGlow(cairo_t* cr, double cx, double cy, double radius, Colour colour);

}  // namespace skingen
