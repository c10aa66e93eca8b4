/*
 * Maps pen points to button ids, and a button id to a command or a panel movement. The pen-down
 * test keeps its id in Touch().PressedId, while the release test works it out anew from the latest
 * pen point. MainMenuButtonAction takes an id through a chain of early exits before the plain
 * source command. The type comes from IconOrder, so after a swap the same id sends another
 * command. Alerts are only armed here, through AlertId and AlertTick; RunAlert draws them in later
 * paints.
 */
#include "setting/main_menu/main_menu_actions.h"

#include <fstream>
#include <string>

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/skin_records.h"
#include "platform/fs/path.h"
#include "platform/kernel/clock.h"
#include "setting/button_rects.h"
#include "setting/command_tables.h"
#include "setting/main_menu_state.h"

namespace setting {
namespace {

// The navigation program's file (ConfigCopy +12, read within its 128 units) opens for reading.
bool NavigationProgramOpens() {
  // An empty path, one that ToHostPath cannot map and a file that does not open all count as
  // missing.
  const std::u16string_view path = FieldText(Screens().ConfigCopy.NaviPath);
  if (path.empty()) return false;
  const std::optional<std::string> host = fs::ToHostPath(path);
  if (!host) return false;
  std::ifstream file(*host, std::ios::binary);
  return static_cast<bool>(file);
}

// Without the extra-icon bit no type is key-only. FeatureByte 0x05 makes it type 11, 0x04 type 10.
bool IsKeyOnly(std::uint8_t type, std::uint8_t feature) {
  if ((feature & FEATURE_EXTRA_ICON) == 0) return false;
  return type == ((feature & FEATURE_TABLE_A) ? 11 : 10);
}

void StartAlertAt(std::uint32_t id) { MainMenu().AlertId = static_cast<std::uint8_t>(id); }

}  // namespace

void SendSourceCommand(std::size_t position) {
  if (position >= ICON_POSITIONS) return;
  const std::uint8_t type = MainMenu().IconOrder[position];
  if (type == 0) return;
  const std::uint8_t feature = Status().FeatureByte;
  const bool tableA = (feature & FEATURE_TABLE_A) != 0;
  const bool extra = (feature & FEATURE_EXTRA_ICON) != 0;
  // This one type leaves the type - 1 rule: type 12 of table A would otherwise take entry 11, and
  // type 11 of table B its own table's entry 10.
  if (!extra && type == (tableA ? 12 : 11)) {
    SendTableCommand(SourceTableA, 10);  // [34 0C]
    return;
  }
  // Types count from 1, table entries from 0. Type 0 has returned above, so the subtraction cannot
  // wrap.
  SendTableCommand(tableA ? SourceTableA : SourceTableB, std::size_t{type} - 1);
}

std::uint32_t MainMenuIdAt(std::int32_t x, std::int32_t y) {
  const ButtonRectSets& rects = ButtonRects();
  switch (Screens().HomePanelState) {
    case PANEL_DOCK: {
      const int found = FindRect(rects.DockRects, x, y);
      return found < 0 ? 0 : ID_DOCK_FIRST + static_cast<std::uint32_t>(found);
    }
    case PANEL_OPEN: {
      // Rectangle 18 belongs to the close button and is tested before the search, so that it wins
      // where a slot overlaps it.
      if (PointInRect(rects.PanelRects[18], x, y)) return ID_CLOSE_PANEL;
      const int found = FindRect(rects.PanelRects, x, y);
      return found < 0 ? 0 : ID_PANEL_FIRST + static_cast<std::uint32_t>(found);
    }
    default:
      return 0;
  }
}

void MainMenuPenDownHitTest() {
  const PenPoint pen = App().LastPenPoint.load();
  TouchState& t = Touch();
  t.PressedId = MainMenuIdAt(pen.x, pen.y);
  // The start of the hold time that CheckHoldAndDistance measures; icons are dragged only in the
  // open panel.
  if (Screens().HomePanelState == PANEL_OPEN && t.PressedId != 0) t.HomePressTick = kernel::TickCount();
}

std::uint32_t MainMenuReleaseHitTest() {
  const PenPoint pen = App().LastPenPoint.load();
  return MainMenuIdAt(pen.x, pen.y);
}

void MainMenuButtonAction(std::uint32_t id) {
  MainMenuState& m = MainMenu();
  ScreenState& s = Screens();
  const std::uint8_t feature = Status().FeatureByte;
  const std::uint32_t flags = s.ConfigCopy.FlagWord;
  const int position = PositionOfId(id);
  const std::uint8_t type = TypeAtId(id);

  // The file is opened last, only for the navigation icon and only while the running flag is
  // clear.
  if ((flags & SYSFLAG_NAVI_RUNNING) == 0 && type == NAVIGATION_ICON && !NavigationProgramOpens()) {
    SendTableCommand(KeyCommands, KEY_MAIN_MENU);
    return;
  }
  if ((feature & FEATURE_TABLE_A) && position >= 0 && type == PHONE_LINK_ICON) {
    // All three link bits must be set for the alert: 0x5000 lacks 0x8000 and so sends a source
    // command.
    if ((flags & PHONE_LINKS_ALL) == PHONE_LINKS_ALL) {
      StartAlertAt(id);
      SendTableCommand(KeyCommands, KEY_STAY);
      m.AlertTick = kernel::TickCount();
    } else {
      SendTableCommand(SourceTableA, (flags & SYSFLAG_BT_MUSIC_LINK) ? 5 : 19);  // [34 07] or [34 20]
    }
    return;
  }
  if (position >= 0 && type == 0) return;
  if (position >= 0) {
    const bool keyOnly = IsKeyOnly(type, feature);
    const std::uint8_t flags26 = Status().Flags26;
    if (type == IconCount(feature) && (Status().Flags30 & FLAGS30_LAST_ICON_READY) == 0) StartAlertAt(id);
    if (((flags26 & 0x01) && type == 2) || ((flags26 & 0x02) && type == 3)) StartAlertAt(id);
    // Clearing AlertRunning makes RunAlert begin the wait again, even if a bubble is already up.
    if ((flags26 & 0x04) && type == 4) {
      StartAlertAt(id);
      m.AlertRunning = 0;
    }
    if (keyOnly) StartAlertAt(id);
    if (m.AlertId != 0) m.AlertTick = kernel::TickCount();
    if (keyOnly) {
      SendTableCommand(KeyCommands, KEY_STAY);
      return;
    }
  }
  if (id != ID_OPEN_PANEL && id != ID_CLOSE_PANEL) m.SourceTapped = 1;
  if (position >= 0) {
    SendSourceCommand(static_cast<std::size_t>(position));
  } else if (id == ID_OPEN_PANEL || id == ID_CLOSE_PANEL) {
    // Only the state changes here; DrawSlidingPanel moves the panel paint by paint and sets the
    // final state.
    s.HomePanelState = id == ID_OPEN_PANEL ? PANEL_OPENING : PANEL_CLOSING;
    s.RedrawFlag = 1;
    SendTableCommand(KeyCommands, KEY_STAY);
  }
}

}  // namespace setting
