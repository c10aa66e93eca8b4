#pragma once
// The radio screen's buttons (screen 4): section 1's rectangles, index i giving id i + 1, and the
// home button, the FunctionDrawer's rows while it is open, then the radio's gestures
// (radio_gestures.h): the frequency text, the dial strip, the arrows and the PTY rows, and last the
// QuickSettingsPanel's tabs and cells while it is open.

#include <cstdint>

namespace tuner {

inline constexpr std::uint8_t RADIO_MODE_PTY_LIST = 7;
inline constexpr std::uint8_t RADIO_MODE_DRAWER_LOCKED = 4;  // button 4 sends, the drawer stays as it is

void RadioHitTest();
std::uint32_t RadioReleaseHit();
void RadioAction(std::uint32_t id);

}  // namespace tuner
