#pragma once
// Screen 5, the module upgrade: the title "Upgrade BT", the percent sent (or the notice to insert
// the storage card), the busy animation and the progress bar in the theme's colour.
#include <cstdint>

namespace bluetooth {

inline constexpr int UPGRADE_BAR_PIXELS = 453;
inline constexpr int SLOT_UPGRADE_TITLE = 1;
inline constexpr int SLOT_UPGRADE_TEXT = 2;

// The percent the screen shows: 100 after success, else the bytes sent of the image's bytes (0
// while the size is not known).
std::uint32_t UpgradePercentOf(std::uint32_t progress, std::uint32_t size, bool done);

void DrawBtUpgradeScreen();

}  // namespace bluetooth
