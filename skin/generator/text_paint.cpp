/*
 * Measures and draws text through cairo's own text calls, with one set of font options for both so
 * that a measured width fits what is drawn. The drawing functions set the face, measure the text,
 * work out the origin from the extents and then show it. Each public function does this between
 * cairo_save and cairo_restore, so the caller's font and colour stay as they were.
 */
#include "skin/generator/text_paint.h"

#include <string>

#include "platform/fs/utf.h"
#include "skin/generator/cairo_shapes.h"

namespace skingen {
namespace {

// Changes the context's font state, so it is called after cairo_save. The context keeps its own
// copy of the options, which is why they can be destroyed here.
void UseFace(cairo_t* cr, const FontFace& face, double size) {
  cairo_set_font_face(cr, face.cairo);
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

std::string Utf8Of(char32_t code) {
  std::u16string units;
  if (code < 0x10000) {
    units += static_cast<char16_t>(code);
  } else {
    // A code above 0xFFFF needs a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper bits
    // give 0xD83D and lower ten bits 0xDE00. The code must not exceed 0x10FFFF.
    units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
  }
  return fs::ToUtf8(units);
}

}  // namespace

double TextWidth(cairo_t* cr, const FontFace& face, std::string_view utf8, double size) {
  // cairo takes a null-terminated string, which a string_view does not promise, hence the copy.
  const std::string text(utf8);
  cairo_save(cr);
  UseFace(cr, face, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_restore(cr);
  return extents.x_advance;
}

void DrawTextLine(cairo_t* cr, const FontFace& face, std::string_view utf8, double size, Box box, Align align,
                  Colour colour) {
  const std::string text(utf8);
  cairo_save(cr);
  UseFace(cr, face, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_font_extents_t font;
  cairo_font_extents(cr, &font);
  double x = box.left;
  // Nothing clips or shrinks a text wider than the box: an advance of 120 in a width of 100 starts
  // 10 left of the box when centred.
  if (align == Align::Centre) x = box.left + (box.width - extents.x_advance) / 2;
  if (align == Align::Right) x = box.left + box.width - extents.x_advance;
  // Puts equal space above the ascent and below the descent. With top 10, height 40, ascent 18 and
  // descent 6 the baseline is 36, and the line spans 18 to 42.
  const double baseline = box.top + (box.height + font.ascent - font.descent) / 2;
  SetColour(cr, colour);
  cairo_move_to(cr, x, baseline);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);
}

void DrawGlyph(cairo_t* cr, const FontFace& face, char32_t code, double size, Point centre, Colour colour) {
  const std::string text = Utf8Of(code);
  cairo_save(cr);
  UseFace(cr, face, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  SetColour(cr, colour);
  // The bearings lead from the origin to the inked box, so they are taken off to centre the ink
  // and not the advance. With centre.y 50, y_bearing -20 and height 24 the origin is at 58 and the
  // ink spans 38 to 62.
  cairo_move_to(cr, centre.x - extents.x_bearing - extents.width / 2,
                centre.y - extents.y_bearing - extents.height / 2);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);
}

}  // namespace skingen
