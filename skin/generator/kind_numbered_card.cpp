// numbered_card: a flat card in the colour of its number (numbered_card_colour.h) with the number in
// large digits, so that a screenshot tells which card is shown.
//   number=N (0..383; a series line gives each card its own) colour=COLOUR of the digits (white)
//   font_size=PX (half the height)
#include <string>

#include "skin/generator/image_kinds.h"
#include "skin/generator/numbered_card_colour.h"
#include "skin/generator/painted_text.h"

namespace skingen {

void PaintNumberedCard(cairo_t* cr, Size size, ImageParams& params) {
  const int number = static_cast<int>(params.Number("number", 0, 0, kNumberedCardCount - 1));
  const Colour digits = params.ColourOr("colour", {1, 1, 1, 1});
  const double fontSize = params.Number("font_size", size.height * 0.5, 4, 2000);

  // The 5- and 6-bit channels widened to 8 bits as the pack writer narrows them back exactly.
  const std::uint16_t card = NumberedCardColour(number);
  auto widen5 = [](int v) { return ((v << 3) | (v >> 2)) / 255.0; };
  auto widen6 = [](int v) { return ((v << 2) | (v >> 4)) / 255.0; };
  cairo_set_source_rgb(cr, widen5(card >> 11), widen6(card >> 5 & 63), widen5(card & 31));
  cairo_paint(cr);

  const Box box{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
  PaintLabelText(cr, params, "number", std::to_string(number), fontSize, true, box, Align::Centre, digits);
}

}  // namespace skingen
