#pragma once
// The body of panels and buttons: a rounded shape filled with a vertical gradient, a gloss over its
// upper half and a rim, antialiased; transparent outside the shape.
//   radius=R (14)  fill=COLOUR, or top=COLOUR bottom=COLOUR  gloss=PERCENT (0)
//   rim=COLOUR rim_width=W (1.5)
#include <cairo.h>

#include "skin/generator/image_params.h"

namespace skingen {

void PaintPanelBody(cairo_t* cr, Size size, ImageParams& params);

}  // namespace skingen
