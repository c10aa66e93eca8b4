/*
 * Handles the pen on the panel in two halves: pen-down records which id is pressed and which one
 * lights up, and the action at release changes the panel state, saves a theme or sends a colour
 * preset. Both halves judge a cell by the tab selected at that moment. A colour drag only begins
 * here; the panel's paints follow the pen and send the colour once it is up.
 */
#include "tuner/panel/panel_touch.h"

#include <array>

#include "framework/comm_link.h"
#include "tuner/command_tables.h"
#include "tuner/panel/panel_state.h"
#include "tuner/panel/settings_panel.h"
#include "tuner/panel/theme_save.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

constexpr std::uint32_t COLOUR_BAR_CELL = 57;
// Tab 1's cells in order give these static backgrounds.
constexpr std::uint32_t STATIC_BACKGROUND_OF_CELL[] = {0, 1, 3, 2, 4, 5};

// The last panel id whose rectangle holds the point, 0 none.
std::uint32_t LastPanelHit(PenPoint point) {
  std::uint32_t hit = BUTTON_NONE;
  const auto& cells = RadioSkin().PanelCellRects;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].Contains(point.x, point.y)) hit = FIRST_PANEL_ID + static_cast<std::uint32_t>(i);
  }
  return hit;
}

bool OfSelectedTab(std::uint32_t id) {
  const CellIds cells = CellIdsOf(Panel().PanelTab);
  return id >= cells.First && id <= cells.Last;
}

bool UnderTheBar(std::uint32_t id) {
  // While the bar is shown or dragged it takes the place of tab 4's cells, so ids from 53 up take
  // no press.
  return Panel().ColourBarMode != COLOUR_CELLS && id >= CellIdsOf(PANEL_TAB_COLOUR).First;
}

void SendColourPreset(std::uint8_t preset) {
  WriteMcuCommand(std::array<std::uint8_t, 6>{0x08, 0x0F, preset, 0x00, 0x00, 0x00});
}

void InsideTuner() { SendCommand08(CMD08_INSIDE_TUNER); }

}  // namespace

void PanelPenDown() {
  PenState& pen = Pen();
  const PenPoint point = PenPointNow();
  const std::uint32_t hit = LastPanelHit(point);
  if (hit != BUTTON_NONE && !UnderTheBar(hit)) {
    pen.PressedButton = hit;
    // A cell of another tab is recorded as pressed but not lit; PanelAction drops it at release.
    if (hit <= LAST_TAB_ID || OfSelectedTab(hit)) pen.HighlightButton = hit;
  }
  PanelState& panel = Panel();
  // The bar has no panel id, so it is tested on its own, and only a bar at rest can start a drag.
  if (panel.PanelTab == PANEL_TAB_COLOUR && panel.ColourBarMode == COLOUR_BAR &&
      ColourBarRect().Contains(point.x, point.y)) {
    panel.ColourBarMode = COLOUR_DRAGGING;
  }
}

std::uint32_t PanelReleaseHit(PenPoint point) { return LastPanelHit(point); }

void PanelAction(std::uint32_t id) {
  PanelState& panel = Panel();
  if (id >= FIRST_TAB_ID && id <= LAST_TAB_ID) {
    panel.PanelTab = id - FIRST_TAB_ID + 1;
    if (id == LAST_TAB_ID) {
      // A tap on tab 4 leads from the bar back to the cells.
      if (panel.ColourBarMode == COLOUR_BAR) panel.ColourBarMode = COLOUR_CELLS;
    } else if (Screens().CurrentScreen == SCREEN_RADIO) {
      panel.PanelSettledTab = 0;  // the slide replays, also for the tab already selected
    }
    InsideTuner();
    return;
  }
  if (!OfSelectedTab(id)) return;  // a cell of a tab not shown
  switch (panel.PanelTab) {
    case PANEL_TAB_STATIC:
      // Id 36, for example, is the cell with index 2 and gives background 3.
      SaveThemeSetting(STATIC_BACKGROUND_OF_CELL[id - CellIdsOf(PANEL_TAB_STATIC).First], THEME_KIND_STATIC_BACKGROUND);
      InsideTuner();
      break;
    case PANEL_TAB_ANIMATED:
      SaveThemeSetting(id - CellIdsOf(PANEL_TAB_ANIMATED).First, THEME_KIND_ANIMATED_BACKGROUND);
      InsideTuner();
      break;
    case PANEL_TAB_THEME:
      SaveThemeSetting(id - CellIdsOf(PANEL_TAB_THEME).First, THEME_KIND_COLOUR);
      InsideTuner();
      break;
    case PANEL_TAB_COLOUR:
      if (id == COLOUR_BAR_CELL) {
        panel.ColourBarMode = COLOUR_BAR;
        panel.ColourBarOffset = 0;
        // The cell just pressed gives way to the bar, so its pressed mark must not be painted
        // there.
        Pen().HighlightButton = BUTTON_NONE;
        InsideTuner();
      } else {
        // Cells 53..56 are presets 1..4, cell 58 preset 5.
        const std::uint32_t preset = id == 58 ? 5 : id - CellIdsOf(PANEL_TAB_COLOUR).First + 1;
        SendColourPreset(static_cast<std::uint8_t>(preset));
      }
      break;
    default:
      break;
  }
}

}  // namespace tuner
