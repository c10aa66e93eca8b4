#pragma once
// The FunctionDrawer drawn over the radio screen (its list of up to seven radio functions, four rows
// at a time, with the two-option panel beside it) and over the now-playing screen (one item, which
// opens the QuickSettingsPanel). It slides in from the right over five paints.

#include <cstdint>

namespace tuner {

// Skin section 1 records of the drawer.
inline constexpr int ICON_DRAWER = 4, ICON_ROW_SEPARATOR = 8, ICON_OPTIONS = 13, ICON_OPTIONS_CONNECTOR = 14;
inline constexpr int FLAG_DRAWER_DECORATION = 3, FLAG_DRAWER_MARKS = 13;
inline constexpr int BUTTON_DRAWER_BAND = 19;  // BUTTON1 20..24: the rows, ids 21..25
inline constexpr int TEXT_DRAWER_ROW = 7;      // x and font of the captions; TEXT 8..11 the rows' y

// The x offset of the slide-in for each step.
inline constexpr int DRAWER_SLIDE_OFFSETS[] = {204, 120, 50, 20, 0};

// Draws the drawer into the buffer; on the radio screen it also moves the list (the redraw thread).
void DrawFunctionDrawer(std::uint16_t* buffer);

}  // namespace tuner
