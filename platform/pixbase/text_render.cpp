/*
 * Takes a text through limit checks, control replacement, decoding, face choice and sizing, then
 * hands the sized faces to ShapeText and its result to RasterizeText. One index means the same
 * face in choice.faces, opened, shapingFaces and rasterFaces, so the lists must keep equal length
 * and order; that is why a face that cannot be opened is replaced and not removed. The session
 * that hands out the faces stays alive until the image is done.
 */
#include "platform/pixbase/text_render.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pixbase/font_library.h"
#include "platform/pixbase/font_match.h"
#include "platform/pixbase/font_metrics.h"
#include "platform/pixbase/pixbase_log.h"
#include "platform/pixbase/text_raster.h"
#include "platform/pixbase/text_shaping.h"

namespace pixbase {
namespace {

// Heights may be negative, so the size alone is compared here; the cell height worked out from a
// negative one is checked again in RenderText.
bool WithinLimits(std::u16string_view text, const FontDescription& font) {
  if (font.height == 0 || std::abs(font.height) > kMaxCellHeight) {
    LogLine("text: font height " + std::to_string(font.height) + " is out of range");
    return false;
  }
  if (std::abs(font.width) > kMaxAverageWidth) {
    LogLine("text: font width " + std::to_string(font.width) + " is out of range");
    return false;
  }
  if (text.size() > kMaxTextUnits) {
    LogLine("text: " + std::to_string(text.size()) + " characters is longer than " + std::to_string(kMaxTextUnits));
    return false;
  }
  return true;
}

// FreeType's strength for emboldening: a 24th of the em.
long EmboldenStrength(FT_Face face) { return FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24; }

// Control characters (line ends, tabs, the controls of broadcast texts) have no glyph to show: they
// become zero-width spaces, which take no room and draw nothing, keeping every other offset.
std::u16string WithoutControls(std::u16string_view text) {
  std::u16string visible(text);
  for (char16_t& unit : visible) {
    if (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F)) unit = u'\u200B';
  }
  return visible;
}

}  // namespace

std::optional<TextImage> RenderText(std::u16string_view original, const FontDescription& font) {
  if (!WithinLimits(original, font)) return std::nullopt;
  const std::u16string text = WithoutControls(original);
  // Decoded from the replaced text, so the offsets index the same string that ShapeText receives.
  const CodePoints codePoints = DecodeUtf16(text);
  FontSession session;
  FaceChoice choice = ChooseFaces(session, font, codePoints.text);
  if (choice.faces.empty()) {
    LogLine("text: no face is installed");
    return std::nullopt;
  }
  std::vector<FT_Face> opened;
  for (const FaceRef& ref : choice.faces) opened.push_back(session.Face(ref.file, ref.index));
  if (opened.front() == nullptr) return std::nullopt;
  for (FT_Face& face : opened) {
    if (face == nullptr) face = opened.front();  // a face that cannot be opened gives way to the primary one
  }

  const int cellHeight = font.height > 0 ? font.height : CellHeightForEm(opened.front(), -font.height);
  // A negative height within the limit can still lead to a cell above it, so the result needs its
  // own check.
  if (cellHeight < 1 || cellHeight > kMaxCellHeight) {
    LogLine("text: cell height " + std::to_string(cellHeight) + " is out of range");
    return std::nullopt;
  }
  const bool bold = font.weight >= kBoldWeight;
  std::vector<ShapingFace> shapingFaces;
  std::vector<RasterFace> rasterFaces;
  long baseline = 0;
  for (std::size_t i = 0; i < opened.size(); ++i) {
    // Sizing comes before EmboldenStrength, which reads the scale of the face's current size.
    const long faceBaseline = SizeFace(opened[i], cellHeight, std::abs(font.width));
    if (faceBaseline < 0) {
      LogLine("text: face " + choice.faces[i].file + " cannot be sized");
      return std::nullopt;
    }
    // The primary face's baseline serves the whole line, so glyphs from the other faces stand on
    // it too.
    if (i == 0) baseline = faceBaseline;
    // The same strength goes to shaping and drawing, so the spacing grows along with the outlines.
    // At an em of 24 pixels it is 1536 / 24 = 64, one pixel.
    const long embolden = bold && !choice.faces[i].bold ? EmboldenStrength(opened[i]) : 0;
    shapingFaces.push_back(ShapingFace{opened[i], embolden});
    rasterFaces.push_back(RasterFace{opened[i], embolden, font.italic != 0 && !choice.faces[i].italic});
  }
  const ShapedText shaped = ShapeText(text, codePoints, choice.faceOf, shapingFaces);
  return RasterizeText(shaped, rasterFaces, cellHeight, baseline, font.quality != kNonAntialiasedQuality);
}

}  // namespace pixbase
