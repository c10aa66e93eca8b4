/*
 * Lays out a line by finding a bidirectional level for each code point, cutting the text into runs
 * of one level and one face, putting the runs in visual order and shaping them one by one while a
 * pen moves along the line. Levels, `faceOf` and runs count code points, whereas HarfBuzz is given
 * UTF-16 positions; CodePoints::offsets converts between the two. `faceOf` must have an entry for
 * every code point. FriBidi orders nothing within a run: HarfBuzz does that from the run's
 * direction.
 */
#include "platform/pixbase/text_shaping.h"

#include <fribidi.h>
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <memory>

namespace pixbase {
namespace {

struct Run {
  std::size_t first = 0;  // code points [first, last)
  std::size_t last = 0;
  std::size_t face = 0;
  FriBidiLevel level = 0;
};

struct HbBufferDeleter {
  void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};
struct HbFontDeleter {
  void operator()(hb_font_t* font) const { hb_font_destroy(font); }
};

// Embedding levels of the code points after rule L1 (trailing white space takes the paragraph's
// level), and the paragraph's direction.
std::vector<FriBidiLevel> BidiLevels(const std::u32string& text, bool& rightToLeft) {
  const auto length = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiLevel> levels(text.size(), 0);
  rightToLeft = false;
  if (text.empty()) return levels;
  std::vector<FriBidiChar> chars(text.begin(), text.end());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  fribidi_get_bidi_types(chars.data(), length, types.data());
  fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
  // This neutral value lets the first strong character decide; the call below writes the resolved
  // direction back. If either FriBidi step fails, all levels become 0 and the line is laid out
  // left to right.
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) == 0) {
    std::fill(levels.begin(), levels.end(), 0);
    return levels;
  }
  // Only the levels are wanted here (the runs are ordered by ReorderRuns); 0 means it failed.
  if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, types.data(), length, 0, direction, levels.data(), nullptr,
                           nullptr) == 0) {
    std::fill(levels.begin(), levels.end(), 0);
    return levels;
  }
  rightToLeft = FRIBIDI_IS_RTL(direction);
  return levels;
}

// Joins neighbours with equal level and face: levels 0 0 1 1 with faces 0 0 0 1 give [0, 2), [2,
// 3) and [3, 4). The runs cover the text without gaps, and an empty text gives none.
std::vector<Run> LogicalRuns(const std::vector<FriBidiLevel>& levels, const std::vector<std::size_t>& faceOf) {
  std::vector<Run> runs;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (runs.empty() || runs.back().level != levels[i] || runs.back().face != faceOf[i]) {
      runs.push_back(Run{i, i + 1, faceOf[i], levels[i]});
    } else {
      runs.back().last = i + 1;
    }
  }
  return runs;
}

// Rule L2: from the highest level down to the lowest odd one, reverse every stretch of runs at that
// level or above.
void ReorderRuns(std::vector<Run>& runs) {
  if (runs.empty()) return;
  // Levels are small signed numbers (at most 125); plain ints keep the bounds out of their range.
  int highest = 0;
  // Starts above any level, so a line with no odd level skips the reversing loop.
  int lowestOdd = 1 << 30;
  for (const Run& run : runs) {
    highest = std::max(highest, int(run.level));
    if (run.level % 2 == 1) lowestOdd = std::min(lowestOdd, int(run.level));
  }
  // Runs A B C D at levels 0 1 2 1: level 2 reverses C alone, then level 1 reverses B C D, giving
  // A D C B.
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (auto start = runs.begin(); start != runs.end();) {
      if (start->level < level) {
        ++start;
        continue;
      }
      auto end = std::find_if(start, runs.end(), [level](const Run& r) { return r.level < level; });
      std::reverse(start, end);
      start = end;
    }
  }
}

}  // namespace

CodePoints DecodeUtf16(std::u16string_view text) {
  CodePoints out;
  out.text.reserve(text.size());
  out.offsets.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // Stored before a pair moves `i` on, so a pair has one offset, that of its first unit.
    out.offsets.push_back(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    out.text.push_back(c);
  }
  return out;
}

ShapedText ShapeText(std::u16string_view text, const CodePoints& codePoints, const std::vector<std::size_t>& faceOf,
                     const std::vector<ShapingFace>& faces) {
  ShapedText shaped;
  const std::vector<FriBidiLevel> levels = BidiLevels(codePoints.text, shaped.rightToLeft);
  std::vector<Run> runs = LogicalRuns(levels, faceOf);
  ReorderRuns(runs);

  std::vector<std::unique_ptr<hb_font_t, HbFontDeleter>> fonts(faces.size());
  std::unique_ptr<hb_buffer_t, HbBufferDeleter> buffer(hb_buffer_create());
  const auto length = static_cast<int>(text.size());
  long pen = 0;
  for (const Run& run : runs) {
    // One HarfBuzz font per face, made at its first run and shared by later ones.
    if (!fonts[run.face]) fonts[run.face].reset(hb_ft_font_create_referenced(faces[run.face].face));
    const std::size_t start = codePoints.offsets[run.first];
    // The run ends where the next code point starts, so a closing surrogate pair is taken whole:
    // with offsets 0 and 1 in a text of 3 units, the run [1, 2) covers units 1 to 3.
    const std::size_t end = run.last < codePoints.offsets.size() ? codePoints.offsets[run.last] : text.size();
    hb_buffer_clear_contents(buffer.get());
    hb_buffer_add_utf16(buffer.get(), reinterpret_cast<const uint16_t*>(text.data()), length,
                        static_cast<unsigned>(start), static_cast<int>(end - start));
    // Set before the guess, which fills in only what is unset. The guess would otherwise take the
    // direction from the script and could contradict the run's level.
    hb_buffer_set_direction(buffer.get(), run.level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(fonts[run.face].get(), buffer.get(), nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
    for (unsigned i = 0; i < count; ++i) {
      // After shaping, `codepoint` holds a glyph index, no longer a character. HarfBuzz returns
      // right-to-left runs in visual order too, so the pen needs no special case.
      shaped.glyphs.push_back(PlacedGlyph{run.face, infos[i].codepoint, pen + positions[i].x_offset, positions[i].y_offset});
      pen += positions[i].x_advance;
      // Glyphs without an advance, such as combining marks, get no extra either; otherwise they
      // would push the following letters away.
      if (positions[i].x_advance != 0) pen += faces[run.face].extraAdvance;
    }
  }
  shaped.advance = pen;
  return shaped;
}

}  // namespace pixbase
