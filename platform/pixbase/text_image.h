#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pixbase {

// A rendered line of text: per pixel how much of it the glyphs cover (0 none, 255 full), row by
// row. The height is the font's character cell; the width holds every glyph's advance and ink.
struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;

  std::uint8_t At(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x]; }
};

}  // namespace pixbase
