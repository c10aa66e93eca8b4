#pragma once
// The main menu's taps: the pen-down and release hit tests of screen 4 and the action of each dock
// and panel id: an icon writes its source command [0x34, code] (SourceTableA with FeatureByte bit 0,
// else SourceTableB), unless a rule of its type replaces or delays it (navigation program missing,
// the linked-phone source, the key-only icons, the alerts); ids 7 and 26 open and close the panel.

#include <cstddef>
#include <cstdint>

namespace setting {

inline constexpr std::uint8_t FEATURE_TABLE_A = 0x01;
inline constexpr std::uint8_t FEATURE_EXTRA_ICON = 0x04;
inline constexpr std::uint8_t FLAGS30_LAST_ICON_READY = 0x80;  // clear: the last icon gets the alert
inline constexpr std::uint32_t PHONE_LINKS_ALL = 0x1000 | 0x4000 | 0x8000;
inline constexpr std::uint8_t NAVIGATION_ICON = 5;
inline constexpr std::uint8_t PHONE_LINK_ICON = 6;  // of table A

// Writes the source command of the icon at `position` (0..17); an empty position writes nothing.
void SendSourceCommand(std::size_t position);

// Screen 4's slices of the touch core.
void MainMenuPenDownHitTest();
std::uint32_t MainMenuReleaseHitTest();
void MainMenuButtonAction(std::uint32_t id);

// The button id under a point in the current panel state: 1..7 on the dock, 8..26 on the open
// panel (the close button wins over a slot), 0 for none and while the panel moves.
std::uint32_t MainMenuIdAt(std::int32_t x, std::int32_t y);

}  // namespace setting
