/*
 * Turns pen positions on the radio screen into button ids, and ids into commands for the MCU.
 * RadioHitTest records a press in the pen state under rules for what may be pressed at the moment;
 * RadioReleaseHit looks up the id under the pen again without those table rules, and RadioAction
 * carries an id out. Both lookups run their tests in a fixed order in which a later hit replaces
 * an earlier one, so an open panel wins over what lies beneath it.
 */
#include "tuner/radio/radio_buttons.h"

#include <array>
#include <optional>

#include "framework/comm_link.h"
#include "tuner/command_tables.h"
#include "tuner/drawer/drawer_touch.h"
#include "tuner/panel/panel_touch.h"
#include "tuner/panel/settings_panel.h"
#include "tuner/radio/radio_gestures.h"
#include "tuner/radio_state.h"
#include "tuner/status_overlay.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/status_block.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

constexpr std::size_t RADIO_BUTTONS_SCANNED = 20;  // section 1 entries 0..19
constexpr std::size_t HOME_BUTTON_ENTRY = 28;
constexpr std::int32_t TALL_MARGIN = 15;            // entries 6..11 and 18 reach this much further

bool PanelOrDrawerOpen() { return Pen().PanelOpen || Pen().DrawerOpen; }

ButtonRect HitRect(std::size_t index) {
  // The margin is added to a copy, so the skin's table stays as it is: top 100 and bottom 140
  // become 85 and 155.
  ButtonRect rect = ButtonRectsOf(1)[index];
  if ((index >= 6 && index <= 11) || index == 18) {
    rect.top -= TALL_MARGIN;
    rect.bottom += TALL_MARGIN;
  }
  return rect;
}

// The first of entries 0..19 under the point, as the release sees them.
std::optional<std::size_t> FirstRadioHit(PenPoint point) {
  for (std::size_t i = 0; i < RADIO_BUTTONS_SCANNED; ++i) {
    if (HitRect(i).Contains(point.x, point.y)) return i;
  }
  return std::nullopt;
}

bool HomeHit(PenPoint point) { return ButtonRectsOf(1)[HOME_BUTTON_ENTRY].Contains(point.x, point.y); }

// Whether a pen-down hit on entry i counts; the scan ends before entries that cannot count now.
bool ScanEndsBefore(std::size_t i) {
  if (PanelOrDrawerOpen() && i > 3) return true;
  if (Status().RadioMode == RADIO_MODE_PTY_LIST && i > 1) return true;
  // Ending the scan at 12 keeps it from entries 18 and 19 as well as from the presets.
  return !ControlsActive() && i >= 12 && i <= 17;
}

// A hit refused here ends the scan instead of passing on, so a later entry that overlaps does not
// take the press.
bool HitCounts(std::size_t i) {
  switch (i) {
    case 1: return Status().RadioMode == RADIO_MODE_PTY_LIST || PanelOrDrawerOpen();
    case 2: return (Status().RadioFeatureFlags & 0x01) != 0;
    case 6:
    case 7: return (Status().IndicatorFlags[1] & 0x02) != 0;
    default: return true;
  }
}

void Press(std::uint32_t id, bool highlight) {
  Pen().PressedButton = id;
  if (highlight) Pen().HighlightButton = id;
}

}  // namespace

void RadioHitTest() {
  const PenPoint point = PenPointNow();
  for (std::size_t i = 0; i < RADIO_BUTTONS_SCANNED; ++i) {
    if (ScanEndsBefore(i)) break;
    if (!HitRect(i).Contains(point.x, point.y)) continue;
    if (!HitCounts(i)) break;
    const std::uint32_t id = static_cast<std::uint32_t>(i + 1);
    // Without DialTouch, HandleDialGesture returns before it reaches DispatchButtonUp.
    if (i >= 12 && i <= 17) Pen().DialTouch = 1;  // the presets: short and long press
    // Ids 5 and 6 get no highlight here; RadioGesturesPenDown sets it from the arrows' own
    // rectangles.
    Press(id, id != 5 && id != 6);
    break;
  }
  if (HomeHit(point)) Press(BUTTON_HOME, true);
  if (Pen().DrawerOpen) DrawerPenDown();
  RadioGesturesPenDown();
  if (Pen().PanelOpen) PanelPenDown();
}

std::uint32_t RadioReleaseHit() {
  const PenPoint point = PenPointNow();
  std::uint32_t id = BUTTON_NONE;
  if (const auto index = FirstRadioHit(point)) id = static_cast<std::uint32_t>(*index + 1);
  if (HomeHit(point)) id = BUTTON_HOME;
  if (Pen().DrawerOpen) {
    if (const std::uint32_t drawerId = DrawerReleaseHit(point)) id = drawerId;
  }
  // A nonzero result counts as a hit, so BUTTON_NONE has to be zero for the earlier id to survive
  // a miss.
  if (const std::uint32_t row = PtyRowReleaseHit(point)) id = row;
  if (Pen().PanelOpen) {
    if (const std::uint32_t panelId = PanelReleaseHit(point)) id = panelId;
  }
  return id;
}

void RadioAction(std::uint32_t id) {
  // The numbers passed to the send functions are positions in the command tables, not the bytes
  // sent, which stand beside the calls.
  switch (id) {
    case 1: SendCommand08(1); break;    // [08 02]
    case 2:
      // DialState 0 makes the following paints play the dial's entry again, first the needle and
      // then the halves.
      if (Status().RadioMode == RADIO_MODE_PTY_LIST) Radio().Dial.DialState = 0;
      SendCommand08(0);  // [08 01]
      if (Pen().PanelOpen) {
        ClosePanel();
        Radio().Dial.DialState = 0;
      }
      if (Pen().DrawerOpen) CloseDrawer();
      break;
    case 3: SendCommand08(3); break;    // [08 04]
    case 4:
      SendCommand02(6);  // [02 07]
      if (Status().RadioMode == RADIO_MODE_DRAWER_LOCKED) break;
      if (Pen().DrawerOpen) {
        CloseDrawer();
        Radio().Dial.DialState = 0;
      } else {
        OpenDrawer();
      }
      break;
    case 5: SendCommand02(4); break;    // [02 05]
    case 6: SendCommand02(5); break;    // [02 06]
    case 7: SendCommand02(15); break;   // [02 24]
    case 8:
      // The press itself is accepted on bit 1 of IndicatorFlags[1]; sending also needs feature bit
      // 4, as does drawing the button's mark.
      if (Status().RadioFeatureFlags & 0x10) SendCommand02(16);  // [02 25]
      break;
    case 9: SendCommand08(11); break;   // [08 0C]
    case 10: SendCommand08(8); break;   // [08 09]
    case 11: SendCommand08(9); break;   // [08 0A]
    case 12: SendCommand08(14); break;  // [08 13]
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    // Id 15 is preset 3: [02 12] for a tap, [02 18] once the long press has fired.
    case 18: SendPresetCommand(Pen().LongPressFired, id - 12); break;
    case 20: SendCommand08(0); break;   // [08 01]
    case 21:
    case 22:
    case 23:
    case 24: SendDrawerCommand(Radio().DrawerFirstItem + id - FIRST_DRAWER_ROW_ID); break;
    case 25:
    case 26:
    case 27:
    case 28:
    case 29: {
      if (id == 25 && Pen().DrawerOpen) break;  // the drawer's fifth row is no PTY row
      // With ListTop at 10, id 27 is row 12 and sends [11 0C].
      const std::int32_t row = Radio().Pty.ListTop + static_cast<std::int32_t>(id - FIRST_PTY_ROW_BUTTON);
      Radio().Pty.SelectedRow = row;
      WriteMcuCommand(std::array<std::uint8_t, 2>{0x11, static_cast<std::uint8_t>(row & 0xFF)});
      break;
    }
    case 61: SendCommand02(12); break;  // [02 21]
    case 62: SendCommand02(11); break;  // [02 20]
    case BUTTON_HOME: SendCommand08(CMD08_HOME); break;
    case BUTTON_CORNER: SendCommand08(18); break;  // [08 FD]
    default:
      if (id >= FIRST_PANEL_ID && id <= LAST_PANEL_ID) PanelAction(id);
      break;
  }
}

}  // namespace tuner
