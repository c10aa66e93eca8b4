#pragma once
// The radio screen's buttons (screen 4): section 1's rectangles, index i giving id i + 1, and the
// home button. The presets, the FunctionDrawer, the QuickSettingsPanel, the PTY list and the dial
// gestures join them with the radio's gestures.

#include <cstdint>

namespace tuner {

inline constexpr std::uint8_t RADIO_MODE_PTY_LIST = 7;

void RadioHitTest();
std::uint32_t RadioReleaseHit();
void RadioAction(std::uint32_t id);

}  // namespace tuner
