// hand: a clock hand pointing to 12 o'clock from the image's centre, which is its pivot; the lower
// half stays transparent, so the hand shows on one side of the pivot only when it is turned.
//   colour=COLOUR (white) width=W (the image's width) tail=PX (0: how far below the pivot it goes)
#include <algorithm>

#include "skin/generator/cairo_shapes.h"
#include "skin/generator/image_kinds.h"

namespace skingen {

void PaintHand(cairo_t* cr, Size size, ImageParams& params) {
  const double w = size.width;
  const double h = size.height;
  const Colour colour = params.ColourOr("colour", {1, 1, 1, 1});
  const double width = params.Number("width", w, 0.5, w);
  const double tail = params.Number("tail", 0, 0, h / 2);
  const double centreX = w / 2, pivot = h / 2;
  // A bar narrowing to a point at the tip, with a round end at the pivot.
  cairo_new_path(cr);
  cairo_move_to(cr, centreX - width / 2, pivot + tail);
  cairo_line_to(cr, centreX - width / 4, 1);
  cairo_line_to(cr, centreX + width / 4, 1);
  cairo_line_to(cr, centreX + width / 2, pivot + tail);
  cairo_close_path(cr);
  SetColour(cr, colour);
  cairo_fill(cr);
}

}  // namespace skingen
