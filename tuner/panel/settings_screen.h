#pragma once
// Screen 15: the QuickSettingsPanel alone (ModeCode 0x1A), with the title bar's three keys (ids 1..3:
// section 1 BUTTON1 0..2, 15 pixels taller above and below) and the clock. It repaints on every wake.

#include <cstdint>

namespace tuner {

void DrawSettingsScreen();

void SettingsHitTest();
std::uint32_t SettingsReleaseHit();
void SettingsAction(std::uint32_t id);

}  // namespace tuner
