#pragma once
#include <vector>

#include "platform/pixbase/text_image.h"
#include "platform/pixbase/text_shaping.h"

namespace pixbase {

// How the glyphs of one face are drawn.
struct RasterFace {
  FT_Face face = nullptr;  // sized already
  long embolden = 0;       // outline growth in 26.6 pixels for a bold text in a face without bold
  bool slant = false;      // shear upright glyphs for an italic text in a face without italic
};

// The widest texture made; wider text is cut at its end with a debug line.
inline constexpr int kMaxTextWidth = 4096;

// Draws a laid-out line into a coverage image of the cell's height, the baseline `baseline` 26.6
// pixels below the top. Ink that reaches left of the line's start widens the image on that side;
// ink above or below the cell is cut. Anti-aliased unless `antialias` is false.
TextImage RasterizeText(const ShapedText& shaped, const std::vector<RasterFace>& faces, int cellHeight, long baseline,
                        bool antialias);

}  // namespace pixbase
