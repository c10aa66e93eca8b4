#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pixbase {

// A text's code points and where each starts in its UTF-16 form. An unpaired surrogate becomes
// U+FFFD.
struct CodePoints {
  std::u32string text;
  std::vector<std::size_t> offsets;
};
CodePoints DecodeUtf16(std::u16string_view text);

struct PlacedGlyph {
  std::size_t face = 0;  // index into the faces handed to ShapeText
  unsigned glyph = 0;
  long x = 0;            // 26.6 pixels from the start of the line
  long y = 0;            // 26.6 pixels above the baseline
};

struct ShapedText {
  std::vector<PlacedGlyph> glyphs;  // in visual order, left to right
  long advance = 0;                 // the line's width in 26.6 pixels
  bool rightToLeft = false;         // the paragraph's direction
};

// One face of a line, sized already.
struct ShapingFace {
  FT_Face face = nullptr;
  long extraAdvance = 0;  // added to each glyph's advance (emboldening), 26.6 pixels
};

// Lays a text out on one line. The paragraph takes the direction of its first strong character;
// the bidirectional algorithm's levels order the runs (a run is a stretch of one level and one
// face), and HarfBuzz gives each run its glyphs, joined and ordered for its script and direction,
// with the whole text as context so joining crosses the runs' edges. `faceOf` gives each code point
// its face.
ShapedText ShapeText(std::u16string_view text, const CodePoints& codePoints, const std::vector<std::size_t>& faceOf,
                     const std::vector<ShapingFace>& faces);

}  // namespace pixbase
