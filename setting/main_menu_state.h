#pragma once
// The main menu's own state (screen 4): the icon order of "\NandStore\Home_ID.inf", the alert that
// bounces an icon after a tap, the panel's slide and the edit mode's drag, hover and glides. The
// window thread writes the taps' part, the redraw thread the rest; every field is a byte or a
// 32-bit word written whole. The panel state and the press words of the edit mode live with the
// other screens' state (Screens().HomePanelState, Touch().HomeDragActive, HomePress*).

#include <array>
#include <cstddef>
#include <cstdint>

#include "setting/setting_state.h"

namespace setting {

inline constexpr std::size_t ICON_POSITIONS = 18;
inline constexpr std::size_t DOCK_POSITIONS = 6;
inline constexpr std::uint8_t FACTORY_ICON_COUNT = 13;

// Panel states.
inline constexpr std::uint32_t PANEL_DOCK = 0;
inline constexpr std::uint32_t PANEL_OPENING = 1;
inline constexpr std::uint32_t PANEL_OPEN = 2;
inline constexpr std::uint32_t PANEL_CLOSING = 3;

inline constexpr std::int32_t PANEL_Y_CLOSED = 369;

// Button ids of the main menu.
inline constexpr std::uint32_t ID_DOCK_FIRST = 1;    // 1..6: dock positions 0..5
inline constexpr std::uint32_t ID_OPEN_PANEL = 7;
inline constexpr std::uint32_t ID_PANEL_FIRST = 8;   // 8..25: panel positions 0..17
inline constexpr std::uint32_t ID_PANEL_LAST = 25;
inline constexpr std::uint32_t ID_CLOSE_PANEL = 26;

struct MainMenuState {
  SharedBytes<ICON_POSITIONS> IconOrder;  // icon type per position, 0 = empty
  SharedWord<std::uint32_t> OrderWriteDue;  // the order check's write waits for the paint's end
  // The alert.
  SharedWord<std::uint8_t> AlertId;  // button id of the alerted icon, 0 = none
  SharedWord<std::uint32_t> AlertTick;
  SharedWord<std::uint32_t> AlertWaitTick;
  SharedWord<std::uint32_t> AlertRunning;
  SharedWord<std::int32_t> AlertLift;
  SharedWord<std::uint32_t> AlertPopup;
  SharedWord<std::uint32_t> AlertStep;     // index into the lift row in use
  SharedWord<std::uint32_t> AlertFalling;  // the row in use is the falling one
  // The panel and the mark.
  SharedWord<std::int32_t> PanelY{PANEL_Y_CLOSED};
  SharedWord<std::uint32_t> SourceTapped;
  // The edit mode.
  SharedWord<std::int32_t> DragIconX, DragIconY;  // DragIconPos; (0, 0) = not set
  SharedWord<std::uint32_t> HoverActive;
  SharedWord<std::uint32_t> HoverSlotId;
  SharedWord<std::uint32_t> HoverStartTick;
  SharedWord<std::uint32_t> HoverLastTick;
  SharedWord<std::uint32_t> SwapActive;
  SharedWord<std::uint32_t> SwapFromId;
  SharedWord<std::uint32_t> SwapToId;
  SharedWord<std::uint32_t> SwapStep;
  SharedWord<std::uint32_t> SnapStep;
  // The date texture.
  SharedWord<std::uint32_t> DateShownYear, DateShownMonth, DateShownDay;
  SharedWord<std::int32_t> DateTextLength;
};

MainMenuState& MainMenu();
void ResetMainMenuState();

// The icon count of a FeatureByte: 10 + bit 0 + bit 2.
constexpr std::uint8_t IconCount(std::uint8_t feature) {
  return static_cast<std::uint8_t>(10 + (feature & 1) + ((feature >> 2) & 1));
}

// The position of a dock or panel icon id; -1 for the open and close buttons and for 0.
constexpr int PositionOfId(std::uint32_t id) {
  if (id >= ID_DOCK_FIRST && id < ID_DOCK_FIRST + DOCK_POSITIONS) return static_cast<int>(id - ID_DOCK_FIRST);
  if (id >= ID_PANEL_FIRST && id <= ID_PANEL_LAST) return static_cast<int>(id - ID_PANEL_FIRST);
  return -1;
}

// The icon type at a button id; 0 for an empty slot and for ids without a position.
std::uint8_t TypeAtId(std::uint32_t id);

}  // namespace setting
