#pragma once
// Screen 10, version information: the microcontroller's and the disc player's version texts from
// the frame, the Bluetooth module's version and the suite's version tag from the configuration, on
// one static panel built once per entry.

#include <cstdint>

namespace setting {

void DrawVersionInfo();
void VersionPenDown();
std::uint32_t VersionRelease();
void VersionButtonAction(std::uint32_t id);

}  // namespace setting
