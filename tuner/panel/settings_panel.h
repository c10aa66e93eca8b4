#pragma once
// The QuickSettingsPanel drawn over a host screen (the radio, the now-playing screen, screen 15):
// its four tabs, the cells of the selected tab fanning out over eight paints, the pressed cell,
// tab 4's colour bar with its knob, and the wait after a colour theme was chosen.

#include <cstdint>

#include "tuner/radio_skin.h"

namespace tuner {

// Skin section 1 records of the panel.
inline constexpr int PANEL_FIRST_TAB_BUTTON = 24;  // BUTTON1 24..27: tabs 1..4
inline constexpr int ICON_PANEL = 19, ICON_TAB_MARKER = 9, ICON_CELL_PRESSED = 10, ICON_ANIMATED_CELL_PRESSED = 11;
inline constexpr int ICON_NO_ANIMATION_CELL = 12, ICON_COLOUR_BAR = 17, ICON_COLOUR_KNOB = 18;
inline constexpr int FLASH_FIRST_TAB_CELLS = 6;  // FLASH 6..9: the cells of tabs 1..4
inline constexpr int COLOUR_PIXEL_ROW = 20;      // the bar's row the colour is read from

// Button ids of the panel: the tabs and the cells of each tab.
inline constexpr std::uint32_t FIRST_TAB_ID = 30, LAST_TAB_ID = 33;
inline constexpr std::uint32_t FIRST_PANEL_ID = 30, LAST_PANEL_ID = 58;

struct CellIds {
  std::uint32_t First, Last;
};
// The cell ids of tab 1..4.
CellIds CellIdsOf(std::uint32_t tab);

// The tab button's place (section 1 BUTTON1 23 + tab).
const SkinIcon& TabButton(std::uint32_t tab);
// The colour bar's rectangle for a pen-down that starts the drag.
ButtonRect ColourBarRect();

// Draws the panel into the buffer (the redraw thread).
void DrawSettingsPanel(std::uint16_t* buffer);

}  // namespace tuner
