/*
 * Picks the faces that draw a text and maps each code point to one of them. Candidates come from
 * the session, and coverage is answered from the character sets in their fontconfig patterns, so
 * no face is opened here. One pass looks for a single face for the whole text, and a second
 * assigns faces per character when that fails. The patterns belong to the renderer, so the result
 * carries copied file names and indexes instead.
 */
#include "platform/pixbase/font_match.h"

#include <hb.h>

#include <algorithm>
#include <cstdio>

#include "platform/fs/utf.h"
#include "platform/pixbase/pixbase_log.h"

namespace pixbase {
namespace {

// Characters that are drawn without a glyph of their own: controls and format characters (bidi
// marks, joiners, variation selectors).
bool NeedsGlyph(char32_t c) {
  const auto category = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
  if (category == HB_UNICODE_GENERAL_CATEGORY_CONTROL || category == HB_UNICODE_GENERAL_CATEGORY_FORMAT) return false;
  // Variation selectors are classed as nonspacing marks, so the category test above lets them
  // through.
  return !(c >= 0xFE00 && c <= 0xFE0F);
}

// Characters that belong to the text around them rather than to a script of their own.
bool FollowsNeighbour(char32_t c) {
  const auto script = hb_unicode_script(hb_unicode_funcs_get_default(), c);
  return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || !NeedsGlyph(c);
}

bool Covers(FcPattern* face, char32_t c) {
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(face, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
  return FcCharSetHasChar(charset, c) != FcFalse;
}

// Text that is empty or needs no glyphs is covered by any face, so the first candidate wins.
bool CoversAll(FcPattern* face, std::u32string_view text) {
  return std::all_of(text.begin(), text.end(), [face](char32_t c) { return !NeedsGlyph(c) || Covers(face, c); });
}

// A property the pattern lacks leaves its variable untouched, so such a face counts as regular and
// upright.
FaceRef RefOf(FcPattern* face) {
  FaceRef ref;
  FcChar8* file = nullptr;
  if (FcPatternGetString(face, FC_FILE, 0, &file) == FcResultMatch) ref.file = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(face, FC_INDEX, 0, &ref.index);
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(face, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(face, FC_SLANT, 0, &slant);
  // Demibold already counts as bold; medium does not.
  ref.bold = weight >= FC_WEIGHT_DEMIBOLD;
  ref.italic = slant != FC_SLANT_ROMAN;
  return ref;
}

std::string CodePointName(char32_t c) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

}  // namespace

// A weight of 0 or less means normal, and 1000 is the upper limit; 700 becomes FC_WEIGHT_BOLD.
int FcWeightOf(const FontDescription& font) {
  const int weight = font.weight <= 0 ? kNormalWeight : std::min(font.weight, 1000);
  return FcWeightFromOpenType(weight);
}

int FcSlantOf(const FontDescription& font) { return font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN; }

FaceChoice ChooseFaces(FontSession& session, const FontDescription& font, std::u32string_view text) {
  const int weight = FcWeightOf(font);
  const int slant = FcSlantOf(font);
  std::vector<FcPattern*> candidates;
  if (FcPattern* named = session.NamedFace(fs::ToUtf8(FaceName(font)), weight, slant)) candidates.push_back(named);
  if (FcFontSet* fallbacks = session.FallbackFaces(weight, slant)) {
    candidates.insert(candidates.end(), fallbacks->fonts, fallbacks->fonts + fallbacks->nfont);
  }
  FaceChoice choice;
  if (candidates.empty()) return choice;

  // Rules 1 and 2: one face for the whole text.
  for (FcPattern* face : candidates) {
    if (CoversAll(face, text)) {
      choice.faces.push_back(RefOf(face));
      choice.faceOf.assign(text.size(), 0);
      return choice;
    }
  }

  // Rule 3: character by character.
  std::vector<FcPattern*> used;
  // Gives a face's position in `choice.faces`, adding it on first use. `used` and `choice.faces`
  // grow together, so one position serves both.
  auto faceIndex = [&](FcPattern* face) {
    const auto it = std::find(used.begin(), used.end(), face);
    if (it != used.end()) return static_cast<std::size_t>(it - used.begin());
    used.push_back(face);
    choice.faces.push_back(RefOf(face));
    return used.size() - 1;
  };
  choice.faceOf.reserve(text.size());
  FcPattern* previous = nullptr;
  for (char32_t c : text) {
    FcPattern* face = nullptr;
    // Take a Han character, a comma and "A", where the named face lacks the first and the fallback
    // lacks the last. The comma stays with the fallback if that has it, and "A" returns to the
    // named face: `faces` is {fallback, named} and `faceOf` {0, 0, 1}.
    if (previous != nullptr && FollowsNeighbour(c) && (!NeedsGlyph(c) || Covers(previous, c))) {
      face = previous;
    } else if (NeedsGlyph(c)) {
      const auto it = std::find_if(candidates.begin(), candidates.end(), [c](FcPattern* p) { return Covers(p, c); });
      if (it != candidates.end()) {
        face = *it;
      } else {
        LogLine("text: no installed face has " + CodePointName(c));
      }
    }
    // Reached by a character no candidate has and by a control or format character that opens the
    // text. Before any face is in use, the first candidate becomes the primary one.
    if (face == nullptr) face = used.empty() ? candidates.front() : used.front();
    choice.faceOf.push_back(faceIndex(face));
    previous = face;
  }
  return choice;
}

}  // namespace pixbase
