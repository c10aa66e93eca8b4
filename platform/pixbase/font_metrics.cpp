/*
 * Derives a face's proportions in font units and uses them to convert between em size and cell
 * height. MetricsOf tries several sources in turn and ends in defaults, because the two
 * conversions divide by its results. It is worked out again on each call.
 */
#include "platform/pixbase/font_metrics.h"

#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>

namespace pixbase {
namespace {

// Frequency weights (per thousand) of the space and the letters a to z.
constexpr int kSpaceWeight = 166;
// In the order a to z. Together with the space's 166 they add up to 1000, hence the division by
// 1000 below.
constexpr int kLetterWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                    56, 56, 17, 4, 49, 56, 71, 31, 10, 18, 3, 18, 2};

// The advance in font units, whatever size the face is set to. -1 marks a missing glyph or a
// failure, since 0 can be a real advance.
int Advance(FT_Face face, FT_ULong c) {
  const FT_UInt glyph = FT_Get_Char_Index(face, c);
  if (glyph == 0) return -1;
  FT_Fixed advance = 0;
  if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return -1;
  return static_cast<int>(advance);
}

// One missing character gives 0 for the whole, as a partial sum would come out too narrow; the
// caller then tries its next source.
int WeightedLatinWidth(FT_Face face) {
  long sum = 0;
  const int space = Advance(face, ' ');
  if (space < 0) return 0;
  sum += static_cast<long>(space) * kSpaceWeight;
  for (int i = 0; i < 26; ++i) {
    const int advance = Advance(face, static_cast<FT_ULong>('a' + i));
    if (advance < 0) return 0;
    sum += static_cast<long>(advance) * kLetterWeights[i];
  }
  return static_cast<int>(sum / 1000);
}

}  // namespace

FaceMetrics MetricsOf(FT_Face face) {
  FaceMetrics metrics;
  metrics.unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // FreeType marks an absent OS/2 table with version 0xFFFF.
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    metrics.ascent = os2->usWinAscent;
    metrics.descent = os2->usWinDescent;
  } else if (face->ascender - face->descender > 0) {
    metrics.ascent = face->ascender;
    // FreeType's descender is negative below the baseline: 800 and -200 give a cell of 1000.
    metrics.descent = -face->descender;
  } else {
    metrics.ascent = static_cast<int>(face->bbox.yMax);
    metrics.descent = static_cast<int>(-face->bbox.yMin);
  }
  if (metrics.ascent + metrics.descent <= 0) {
    metrics.ascent = metrics.unitsPerEm * 4 / 5;
    metrics.descent = metrics.unitsPerEm / 5;
  }
  metrics.averageWidth = WeightedLatinWidth(face);
  if (metrics.averageWidth <= 0 && os2 != nullptr && os2->version != 0xFFFF) metrics.averageWidth = os2->xAvgCharWidth;
  if (metrics.averageWidth <= 0) metrics.averageWidth = metrics.unitsPerEm / 2;
  return metrics;
}

// With ascent 900, descent 300 and 1000 units per em, an em of 20 pixels gives a cell of 24.
int CellHeightForEm(FT_Face face, int emPixels) {
  const FaceMetrics m = MetricsOf(face);
  return static_cast<int>(std::lround(static_cast<double>(emPixels) * (m.ascent + m.descent) / m.unitsPerEm));
}

// The inverse of CellHeightForEm: in that same face a cell of 24 gives an em of 20, and the
// baseline is 20 * 64 * 900 / 1000 = 1152, or 18 pixels down.
long SizeFace(FT_Face face, int cellHeight, int averageWidth) {
  const FaceMetrics m = MetricsOf(face);
  const double em = static_cast<double>(cellHeight) * m.unitsPerEm / (m.ascent + m.descent);
  const double emWide = averageWidth > 0 ? static_cast<double>(averageWidth) * m.unitsPerEm / m.averageWidth : em;
  const auto toFixed = [](double pixels) { return static_cast<FT_F26Dot6>(std::lround(std::max(pixels, 1.0) * 64.0)); };
  // At 72 dpi a point is one pixel, so the sizes can be passed as pixels.
  if (FT_Set_Char_Size(face, toFixed(emWide), toFixed(em), 72, 72) != 0) return -1;
  return std::lround(em * 64.0 * m.ascent / m.unitsPerEm);
}

}  // namespace pixbase
