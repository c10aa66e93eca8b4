/*
 * Both functions have empty bodies, so the buffer comes back unchanged.
 */
#include "tuner/panel_drawer.h"

namespace tuner {

void DrawSettingsPanel(std::uint16_t*) {}
void DrawFunctionDrawer(std::uint16_t*) {}

}  // namespace tuner
