#pragma once
// The colours of the unit's colour themes (SystemConfig+272), in RGB565: the fill of the progress
// and seek bars that follow the theme.

#include <cstdint>

inline constexpr std::uint16_t THEME_COLOURS[] = {0xF820, 0xFAC0, 0x64C0, 0x045F, 0xD81F, 0xFD80};
inline constexpr std::uint32_t THEME_COLOUR_COUNT = sizeof THEME_COLOURS / sizeof THEME_COLOURS[0];

// The colour of a theme index; an index beyond the table takes theme 0, so that a damaged
// configuration never reads past the table.
constexpr std::uint16_t ThemeColour(std::uint32_t themeIndex) {
  return THEME_COLOURS[themeIndex < THEME_COLOUR_COUNT ? themeIndex : 0];
}
