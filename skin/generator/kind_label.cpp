// label: one line of text, transparent around it.
//   text="Text" colour=COLOUR (white) font_size=PX (60 % of the height) bold=yes|no (no)
//   align=left|centre|right (centre) shadow=COLOUR (a copy one pixel down and right, under it)
#include <array>

#include "skin/generator/image_kinds.h"
#include "skin/generator/painted_text.h"

namespace skingen {

void PaintLabel(cairo_t* cr, Size size, ImageParams& params) {
  const std::string text = params.TextOr("text", "");
  if (text.empty()) params.Fault("text", "no text=");
  const double fontSize = params.Number("font_size", size.height * 0.6, 4, 2000);
  const Colour colour = params.ColourOr("colour", {1, 1, 1, 1});
  constexpr std::array<std::string_view, 2> kYesNo = {"yes", "no"};
  const bool bold = params.Choice("bold", kYesNo, "no") == "yes";
  constexpr std::array<std::string_view, 3> kAligns = {"left", "centre", "right"};
  const std::string align = params.Choice("align", kAligns, "centre");
  const Align placement = align == "left" ? Align::Left : align == "right" ? Align::Right : Align::Centre;
  if (text.empty()) return;

  const Box box{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
  if (auto shadow = params.OptionalColour("shadow")) {
    const Box below{box.left + 1, box.top + 1, box.width, box.height};
    if (!PaintLabelText(cr, params, "text", text, fontSize, bold, below, placement, *shadow)) return;
  }
  PaintLabelText(cr, params, "text", text, fontSize, bold, box, placement, colour);
}

}  // namespace skingen
