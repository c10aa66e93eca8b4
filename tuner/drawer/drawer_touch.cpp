/*
 * Turns pen positions on the open drawer into button ids, and item numbers into commands and state
 * changes. DrawerPenDown records what was pressed and arms a drag; DrawerReleaseHit tests the
 * release point afresh with the same helpers. The drawer and the quick settings panel take each
 * other's place through the DrawerOpen and PanelOpen words, and the functions that swap or close
 * them also clear BackgroundSaved.
 */
#include "tuner/drawer/drawer_touch.h"

#include "tuner/command_tables.h"
#include "tuner/drawer/drawer_list.h"
#include "tuner/drawer/drawer_rows.h"
#include "tuner/drawer/drawer_state.h"
#include "tuner/drawer/function_drawer.h"
#include "tuner/panel/panel_state.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/status_block.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

// Group 0x02 entries the drawer sends.
constexpr std::size_t CMD02_0A = 9, CMD02_0B = 10, CMD02_20 = 11, CMD02_21 = 12, CMD02_23 = 14, CMD02_26 = 17,
                      CMD02_3D = 24;
constexpr std::uint8_t SEVEN_ITEMS = 2;
constexpr ButtonRect CORNER = {0, 410, 70, 480};

const ButtonRect& RowRect(std::size_t row) { return ButtonRectsOf(1)[BUTTON_DRAWER_BAND + 1 + row]; }

// Reaches from the band above the list to the bottom of the fourth row (record 19 + 4 = 23). The
// fifth row still has an id in RowAt but lies outside the area where a drag can start.
ButtonRect ListArea() {
  const auto rects = ButtonRectsOf(1);
  return {rects[BUTTON_DRAWER_BAND].left, rects[BUTTON_DRAWER_BAND].top, rects[BUTTON_DRAWER_BAND + 4].right,
          rects[BUTTON_DRAWER_BAND + 4].bottom};
}

std::uint32_t RowAt(PenPoint point) {
  for (std::size_t row = 0; row < 5; ++row) {
    if (RowRect(row).Contains(point.x, point.y)) return FIRST_DRAWER_ROW_ID + static_cast<std::uint32_t>(row);
  }
  return BUTTON_NONE;
}

// Answers nothing while the panel is sliding, so a tap cannot hit an option that is still moving.
// Bottom and right edges are exclusive.
std::uint32_t OptionAt(PenPoint point) {
  if (Radio().DrawerSubPanel != SUB_PANEL_SHOWN) return BUTTON_NONE;
  const OptionRects rects = DrawerOptionRects();
  if (point.x < rects.left || point.x >= rects.right) return BUTTON_NONE;
  if (point.y >= rects.firstTop && point.y < rects.firstBottom) return FIRST_OPTION_ID;
  if (point.y >= rects.secondTop && point.y < rects.secondBottom) return SECOND_OPTION_ID;
  return BUTTON_NONE;
}

void CloseByRequest() {
  Pen().DrawerOpen = 0;
  Radio().DrawerCloseRequest = 1;
  Radio().BackgroundSaved = 0;
}

void InsideTuner() { SendCommand08(CMD08_INSIDE_TUNER); }

}  // namespace

void OpenDrawer() {
  DrawerState& drawer = Drawer();
  Pen().DrawerOpen = 1;
  drawer.DrawerSlideStep = 0;
  drawer.DrawerSlideDone = 0;
  // Zero makes the next drawer paint rebuild its textures, and on the radio screen that also
  // returns the list to item 1 and hides the option panel.
  Radio().Texts.OverlayTextures = 0;
  Pen().PanelOpen = 0;
  Radio().BackgroundSaved = 0;
}

void CloseDrawer() {
  Pen().DrawerOpen = 0;
  Radio().BackgroundSaved = 0;
  if (Screens().CurrentScreen == SCREEN_RADIO) Radio().DrawerSubPanel = SUB_PANEL_HIDDEN;
}

void ClosePanel() {
  Pen().PanelOpen = 0;
  Radio().BackgroundSaved = 0;
}

void SendDrawerCommand(std::uint32_t item) {
  RadioScreenState& radio = Radio();
  const bool longList = DrawerListLong();
  switch (item) {
    case 1:
      radio.DrawerSubPanel = SUB_PANEL_HIDDEN;
      CloseByRequest();
      SendCommand02(CMD02_0A);
      break;
    case 2:
      InsideTuner();
      Pen().PanelOpen = 1;
      Panel().PanelTab = PANEL_TAB_STATIC;
      Panel().PanelSettledTab = 0;
      Pen().DrawerOpen = 0;
      radio.DrawerSubPanel = SUB_PANEL_HIDDEN;
      break;
    case 3:
      // A tap during either slide matches neither branch, so the movement runs to its end instead
      // of reversing.
      if (radio.DrawerSubPanel == SUB_PANEL_HIDDEN) {
        radio.DrawerSubPanel = SUB_PANEL_SLIDING_IN;
      } else if (radio.DrawerSubPanel == SUB_PANEL_SHOWN) {
        radio.DrawerSubPanel = SUB_PANEL_SLIDING_OUT;
      }
      InsideTuner();
      radio.BackgroundSaved = 0;
      break;
    case 4:
      radio.DrawerSubPanel = SUB_PANEL_HIDDEN;
      SendCommand02(CMD02_23);
      break;
    case 5:
      radio.DrawerSubPanel = SUB_PANEL_HIDDEN;
      if (longList) SendCommand02(CMD02_0B);
      break;
    case 6:
      radio.DrawerSubPanel = SUB_PANEL_HIDDEN;
      if (!longList) break;  // not shown
      // With seven items, item 6 closes the drawer and has its own command, and the one it sends
      // in the six-item list moves to item 7.
      if (Status().DrawerFlags == SEVEN_ITEMS) {
        CloseByRequest();
        SendCommand02(CMD02_26);
      } else {
        SendCommand02(CMD02_3D);
      }
      break;
    case 7:
      radio.DrawerSubPanel = SUB_PANEL_HIDDEN;
      SendCommand02(CMD02_3D);
      break;
    default:
      break;
  }
}

void OpenPanelFromMediaDrawer() {
  InsideTuner();
  Panel().PanelTab = PANEL_TAB_STATIC;
  Pen().PanelOpen = 1;
  Pen().DrawerOpen = 0;
  Radio().BackgroundSaved = 0;
}

// Later tests override earlier ones: an option wins over the row beneath it, and the corner wins
// over both as the pressed button.
void DrawerPenDown() {
  PenState& pen = Pen();
  const PenPoint point = PenPointNow();
  if (const std::uint32_t row = RowAt(point)) {
    pen.PressedButton = row;
    pen.HighlightButton = row;
    pen.DialTouch = 1;
  }
  if (const std::uint32_t option = OptionAt(point)) {
    pen.PressedButton = option;
    pen.HighlightButton = option;
  }
  if (CORNER.Contains(point.x, point.y)) pen.PressedButton = BUTTON_CORNER;
  if (ListArea().Contains(point.x, point.y)) {
    pen.DialTouch = 1;
    Drawer().DragActive = 1;
    Drawer().TapSettle = 1;
  }
}

std::uint32_t DrawerReleaseHit(PenPoint point) {
  std::uint32_t id = BUTTON_NONE;
  // DragDelta stays nonzero while the list is dragged or still settling, so a release then cannot
  // trigger a row. Options and the corner are not held back by it.
  if (Drawer().DragDelta == 0) id = RowAt(point);
  if (const std::uint32_t option = OptionAt(point)) id = option;
  if (CORNER.Contains(point.x, point.y)) id = BUTTON_CORNER;
  return id;
}

}  // namespace tuner
