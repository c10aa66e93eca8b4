// button: a panel (see panel_body.h) with an icon glyph and a label under it.
//   glyph=e88a glyph_colour=COLOUR (white) glyph_size=PX
//   label="Text" label_colour=COLOUR (white) label_size=PX
// Without a label the glyph sits in the middle; without a glyph the label does.
#include <algorithm>

#include "skin/generator/image_kinds.h"
#include "skin/generator/painted_text.h"
#include "skin/generator/panel_body.h"

namespace skingen {

void PaintButton(cairo_t* cr, Size size, ImageParams& params) {
  PaintPanelBody(cr, size, params);
  const double w = size.width;
  const double h = size.height;
  const std::string label = params.TextOr("label", "");
  const bool hasLabel = !label.empty();
  const bool hasGlyph = params.Has("glyph");

  if (hasGlyph) {
    const double glyphSize = params.Number("glyph_size", std::min(w, h) * (hasLabel ? 0.45 : 0.55), 4, 2000);
    const Colour colour = params.ColourOr("glyph_colour", {1, 1, 1, 1});
    const Point centre{w / 2, hasLabel ? h * 0.42 : h / 2};
    PaintGlyphValue(cr, params, "glyph", glyphSize, centre, colour);
  }
  if (hasLabel) {
    const double labelSize = params.Number("label_size", std::max(12.0, h * 0.14), 4, 2000);
    const Colour colour = params.ColourOr("label_colour", {1, 1, 1, 1});
    const Box box = hasGlyph ? Box{0, h * 0.70, w, h * 0.24} : Box{0, 0, w, h};
    PaintLabelText(cr, params, "label", label, labelSize, true, box, Align::Centre, colour);
  }
}

}  // namespace skingen
