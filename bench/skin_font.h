#pragma once
// The font of a skin's labels as the programs describe it for FontSize 24 ("Tahoma", a 33-pixel
// cell, 9 pixels wide), shared by the benchmarks that make text textures.
#include "platform/pixbase/font_description.h"

namespace bench {

inline pixbase::FontDescription SkinLabelFont() {
  pixbase::FontDescription font{};
  font.height = 33;
  font.width = 9;
  font.weight = 400;
  font.charSet = 1;
  font.quality = 5;
  font.pitchAndFamily = 0x20;
  pixbase::SetFaceName(font, u"Tahoma");
  return font;
}

}  // namespace bench
