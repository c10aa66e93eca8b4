#pragma once
// The radio screen's buttons (screen 4): section 1's rectangles, index i giving id i + 1, and the
// home button, then the radio's gestures (radio_gestures.h): the frequency text, the dial strip,
// the arrows and the PTY rows. The FunctionDrawer's rows and the QuickSettingsPanel's cells come
// with the drawer and the panel.

#include <cstdint>

namespace tuner {

inline constexpr std::uint8_t RADIO_MODE_PTY_LIST = 7;

void RadioHitTest();
std::uint32_t RadioReleaseHit();
void RadioAction(std::uint32_t id);

}  // namespace tuner
