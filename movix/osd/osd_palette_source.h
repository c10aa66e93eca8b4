#pragma once
// The six OSD palettes, one per colour theme, in one place for Movix and for the skin generator
// that draws the OSD atlas in their indexes. Each palette holds 256 colours 0x00RRGGBB in ascending
// order: 0x000000 first, 0xFFFFFF last (theme 1 holds it twice at its end), the theme's dark
// background colour 0x080808 and its bar colour at their named entries. The entries between are
// greys and tints of the theme colour, so that the atlas finds a near colour for every shade it
// draws.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace movix {

inline constexpr int OSD_THEMES = 6;
using OsdPaletteTable = std::array<std::uint32_t, 256>;

struct OsdThemeEntries {
  std::uint8_t DarkIndex;   // 0x080808: backgrounds
  std::uint8_t ThemeIndex;  // the theme colour: bars
  std::uint32_t ThemeColour;
};

inline constexpr OsdThemeEntries OSD_THEME_ENTRIES[OSD_THEMES] = {
    {11, 241, 0xFD0300}, {10, 240, 0xFD5B00}, {11, 93, 0x669802},
    {25, 15, 0x0187FD},  {10, 192, 0xDA00FE}, {10, 244, 0xFFB002},
};
inline constexpr std::uint32_t OSD_DARK_COLOUR = 0x080808;

namespace osd_palette_detail {

inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, int k, int of) {
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const int x = int(a >> shift & 0xFF), y = int(b >> shift & 0xFF);
    out |= std::uint32_t(x + (y - x) * k / of) << shift;
  }
  return out;
}

// The colours a palette's free entries are chosen from, ascending and distinct.
inline std::vector<std::uint32_t> Candidates(std::uint32_t theme) {
  std::vector<std::uint32_t> colours;
  for (std::uint32_t v = 0; v < 256; ++v) colours.push_back(v << 16 | v << 8 | v);
  for (int k = 1; k < 32; ++k) {
    colours.push_back(Mix(0x000000, theme, k, 32));
    colours.push_back(Mix(theme, 0xFFFFFF, k, 32));
  }
  std::sort(colours.begin(), colours.end());
  colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
  return colours;
}

}  // namespace osd_palette_detail

// The palette of a theme (0-5).
inline OsdPaletteTable BuildOsdPalette(int theme) {
  const OsdThemeEntries& named = OSD_THEME_ENTRIES[theme];
  // Fixed entries, by index.
  std::vector<std::pair<int, std::uint32_t>> anchors = {{0, 0x000000},
                                                        {named.DarkIndex, OSD_DARK_COLOUR},
                                                        {named.ThemeIndex, named.ThemeColour},
                                                        {255, 0xFFFFFF}};
  if (theme == 1) anchors.push_back({254, 0xFFFFFF});
  std::sort(anchors.begin(), anchors.end());
  const std::vector<std::uint32_t> candidates = osd_palette_detail::Candidates(named.ThemeColour);
  OsdPaletteTable palette{};
  for (std::size_t a = 0; a + 1 < anchors.size(); ++a) {
    const auto [fromIndex, low] = anchors[a];
    const auto [toIndex, high] = anchors[a + 1];
    palette[fromIndex] = low;
    palette[toIndex] = high;
    const int wanted = toIndex - fromIndex - 1;
    if (wanted <= 0) continue;
    std::vector<std::uint32_t> inside;
    for (std::uint32_t c : candidates)
      if (c > low && c < high) inside.push_back(c);
    // Not enough shades in the gap: steps of the colour value fill it.
    for (std::uint32_t c = low + 1; int(inside.size()) < wanted && c < high; ++c)
      if (!std::binary_search(candidates.begin(), candidates.end(), c)) inside.push_back(c);
    std::sort(inside.begin(), inside.end());
    for (int i = 0; i < wanted; ++i) {
      palette[fromIndex + 1 + i] = inside[std::size_t(i) * inside.size() / std::size_t(wanted)];
    }
  }
  return palette;
}

// The entry nearest a colour 0x00RRGGBB (the first of equals).
inline std::uint8_t NearestOsdIndex(const OsdPaletteTable& palette, std::uint32_t colour) {
  auto distance = [colour](std::uint32_t c) {
    const int dr = int(c >> 16 & 0xFF) - int(colour >> 16 & 0xFF);
    const int dg = int(c >> 8 & 0xFF) - int(colour >> 8 & 0xFF);
    const int db = int(c & 0xFF) - int(colour & 0xFF);
    return dr * dr + dg * dg + db * db;
  };
  int best = 0;
  for (int i = 1; i < 256; ++i)
    if (distance(palette[i]) < distance(palette[best])) best = i;
  return static_cast<std::uint8_t>(best);
}

}  // namespace movix
