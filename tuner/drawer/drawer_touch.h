#pragma once
// The FunctionDrawer's touch and actions: opening and closing it, the radio items' commands
// (SendDrawerCommand), the now-playing item that opens the QuickSettingsPanel, and the radio
// screen's pen-down and release tests while the drawer is open.

#include <cstdint>

#include "framework/program_shell.h"

namespace tuner {

inline constexpr std::uint32_t FIRST_DRAWER_ROW_ID = 21, LAST_DRAWER_ROW_ID = 25;
inline constexpr std::uint32_t FIRST_OPTION_ID = 61, SECOND_OPTION_ID = 62;
inline constexpr std::uint32_t MEDIA_DRAWER_ITEM_ID = 17;

void OpenDrawer();
void CloseDrawer();
// The QuickSettingsPanel closes (the radio's back and drawer buttons).
void ClosePanel();

// The action of radio item 1..7.
void SendDrawerCommand(std::uint32_t item);
// The now-playing drawer's item (id 17): the QuickSettingsPanel opens in the drawer's place.
void OpenPanelFromMediaDrawer();

// The radio screen with the drawer open: the rows (ids 21..25), the options (61, 62), the corner
// (100) and the start of a drag on the list.
void DrawerPenDown();
// The id under the release point, 0 none; the rows only while the list is at rest.
std::uint32_t DrawerReleaseHit(PenPoint point);

}  // namespace tuner
