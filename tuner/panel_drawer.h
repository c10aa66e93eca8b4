#pragma once
// The QuickSettingsPanel and the FunctionDrawer drawn over the radio screen. Their pages, slides
// and commands come with the panel and the drawer; until then the radio screen keeps both closed
// and these draw nothing.

#include <cstdint>

namespace tuner {

void DrawSettingsPanel(std::uint16_t* buffer);
void DrawFunctionDrawer(std::uint16_t* buffer);

}  // namespace tuner
