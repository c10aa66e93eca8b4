#pragma once
// Labels and icon glyphs of a description, drawn with the skin's fonts; a text or glyph the font
// cannot draw is a fault of the description's value, never a box on the unit's screen.
#include <cairo.h>

#include <string>
#include <string_view>

#include "skin/generator/image_params.h"
#include "skin/generator/text_paint.h"

namespace skingen {

// The glyph of the code point in the value `key` (hexadecimal), in the icon font, its inked box
// centred on `centre`. False when the description has no such value.
bool PaintGlyphValue(cairo_t* cr, ImageParams& params, std::string_view key, double size, Point centre, Colour colour);

// `text` (the value of `key`, for faults) in the label font. False, with a fault, when the font
// cannot draw it or it is wider than the box.
bool PaintLabelText(cairo_t* cr, ImageParams& params, std::string_view key, const std::string& text, double size,
                    bool bold, Box box, Align align, Colour colour);

}  // namespace skingen
