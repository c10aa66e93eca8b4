#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pixbase/font_description.h"
#include "platform/pixbase/font_library.h"

namespace pixbase {

struct FaceRef {
  std::string file;
  int index = 0;
  bool bold = false;    // the face is bold itself, so bold text needs no emboldening
  bool italic = false;  // the face is italic or oblique itself
};

struct FaceChoice {
  std::vector<FaceRef> faces;       // faces in use; faces[0] is the primary face, the first one used
  std::vector<std::size_t> faceOf;  // per code point of the text: its face in `faces`
};

// Which faces draw `text` in `font`:
// 1. the named face (installed or added) when it has a glyph for every character;
// 2. else the first fallback sans face (the configuration's order for that weight and slant) that
//    has them all, so that one text keeps one look;
// 3. else character by character the first face, named first, that has it. Spaces, punctuation and
//    marks stay with the face of the character before them when it has them, so a run of one script
//    is not split. A character no face has goes to the primary face, which draws its missing-glyph
//    box, and is reported.
// Empty faces when no face is installed at all.
FaceChoice ChooseFaces(FontSession& session, const FontDescription& font, std::u32string_view text);

// fontconfig's weight and slant for a description.
int FcWeightOf(const FontDescription& font);
int FcSlantOf(const FontDescription& font);

}  // namespace pixbase
