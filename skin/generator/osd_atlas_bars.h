#pragma once
// The control bars' part of Movix's OSD atlas: the top bar, the bottom bars of every content with
// their pressed rows, the icon strips, the time line, the picture slider, the DVD menu keys and the
// mirror box's strips, each at the atlas place the program copies it from. The bar keys lie at the
// x of the sample layout's keys (skin/sample/layouts/Movix.txt), since the program copies a key's
// look from the key's own x.
#include <cairo.h>

#include "skin/generator/colour.h"
#include "skin/generator/image_params.h"

namespace skingen {

void PaintOsdBars(cairo_t* cr, ImageParams& params, Colour accent);

}  // namespace skingen
