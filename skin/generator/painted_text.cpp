/*
 * Draws icon glyphs and label lines after checking that the font can do it. Each function finds
 * the face, tests the glyphs and, for a label, the width, and draws last, so a value that fails
 * adds a fault to params and nothing is drawn for it.
 */
#include "skin/generator/painted_text.h"

#include <string>

#include "skin/generator/font_faces.h"

namespace skingen {

// True means that the description has the value, not that a glyph was drawn: the fault paths
// return true too, so a caller does not take a bad glyph for an absent one.
bool PaintGlyphValue(cairo_t* cr, ImageParams& params, std::string_view key, double size, Point centre, Colour colour) {
  auto code = params.Glyph(key);
  if (!code) return false;
  std::string why;
  const FontFace* face = FindFontFace(kIconFamily, false, &why);
  if (face == nullptr) {
    params.Fault(key, why);
    return true;
  }
  // FreeType gives index 0 for a code point the face has no glyph for.
  if (FT_Get_Char_Index(face->ft, *code) == 0) {
    params.Fault(key, std::string(key) + "=" + params.TextOr(key, "") + " is no glyph of " + std::string(kIconFamily));
    return true;
  }
  DrawGlyph(cr, *face, *code, size, centre, colour);
  return true;
}

bool PaintLabelText(cairo_t* cr, ImageParams& params, std::string_view key, const std::string& text, double size,
                    bool bold, Box box, Align align, Colour colour) {
  std::string why;
  const FontFace* face = FindFontFace(kLabelFamily, bold, &why);
  if (face == nullptr) {
    params.Fault(key, why);
    return false;
  }
  if (std::string missing = MissingCharacters(*face, text); !missing.empty()) {
    params.Fault(key, std::string(kLabelFamily) + " has no glyph for " + missing + " of \"" + text + "\"");
    return false;
  }
  if (double width = TextWidth(cr, *face, text, size); width > box.width) {
    params.Fault(key, "\"" + text + "\" is " + std::to_string(static_cast<int>(width + 0.5)) + " pixels wide at size " +
                          std::to_string(static_cast<int>(size)) + "; the image gives it " +
                          std::to_string(static_cast<int>(box.width)));
    return false;
  }
  DrawTextLine(cr, *face, text, size, box, align, colour);
  return true;
}

}  // namespace skingen
