#pragma once
// Screen 5, the general settings screen: its renderer and its touch routines (screen_handlers.h).
// The frame shared by all tabs: tab bar, kinetic list, slide-in after a tab change, clock and
// title, the static layer saved after the second paint.

#include <cstdint>

namespace setting {

void DrawGeneralScreen();
void GeneralPenDown();
std::uint32_t GeneralRelease();
void GeneralButtonAction(std::uint32_t id);


}  // namespace setting
