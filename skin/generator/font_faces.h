#pragma once
// The fonts the images are drawn with: a sans face for labels and the icon font for glyphs, found
// by fontconfig among the installed fonts and opened once per process.
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <string_view>

namespace skingen {

inline constexpr std::string_view kLabelFamily = "DejaVu Sans";
inline constexpr std::string_view kIconFamily = "Material Icons";

struct FontFace {
  std::string family;
  std::string file;
  FT_Face ft = nullptr;
  cairo_font_face_t* cairo = nullptr;
};

// The installed face of `family` closest to the weight asked for (upright, normal width), or null
// with the reason in *fault. The same family and weight give the same face every time.
const FontFace* FindFontFace(std::string_view family, bool bold, std::string* fault);

// The code points of `utf8` the face has no glyph for, as "U+xxxx" words; empty when it has all.
std::string MissingCharacters(const FontFace& face, std::string_view utf8);

}  // namespace skingen
