#pragma once
// Text and icon glyphs drawn into an image, antialiased and without hinting, so that the same
// description draws the same pixels on every run.
#include <cairo.h>

#include <string_view>

#include "skin/generator/colour.h"
#include "skin/generator/font_faces.h"
#include "skin/generator/image_params.h"

namespace skingen {

enum class Align { Left, Centre, Right };

struct Box {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// The advance width of one line of text of `size` pixels.
double TextWidth(cairo_t* cr, const FontFace& face, std::string_view utf8, double size);

// One line of text of `size` pixels, aligned in the box horizontally and centred in it vertically
// by the font's ascent and descent (so labels of one size share a baseline).
void DrawTextLine(cairo_t* cr, const FontFace& face, std::string_view utf8, double size, Box box, Align align,
                  Colour colour);

// One glyph of `size` pixels whose inked box is centred on `centre`.
void DrawGlyph(cairo_t* cr, const FontFace& face, char32_t code, double size, Point centre, Colour colour);

}  // namespace skingen
