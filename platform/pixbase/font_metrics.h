#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

namespace pixbase {

// A face's proportions in font units.
struct FaceMetrics {
  int unitsPerEm = 0;
  int ascent = 0;        // above the baseline; the cell is ascent plus descent
  int descent = 0;       // below the baseline, positive
  int averageWidth = 0;  // natural average character width
};

// The cell is the face's Windows ascent and descent (the extent every glyph is designed to fit),
// else its horizontal header's. The average width weighs the advances of the lower-case Latin
// letters and the space by their frequency in text (the classic definition of a face's average
// character width), else takes the face's own figure, else half an em.
FaceMetrics MetricsOf(FT_Face face);

// The cell height in pixels of the face at an em height in pixels.
int CellHeightForEm(FT_Face face, int emPixels);

// Sizes the face so that its cell is `cellHeight` pixels high and its average character is
// `averageWidth` pixels wide (0: the face's own proportions), scaling it horizontally for that.
// Returns the baseline's distance from the cell top in 26.6 pixels, or -1 when FreeType refuses.
long SizeFace(FT_Face face, int cellHeight, int averageWidth);

}  // namespace pixbase
