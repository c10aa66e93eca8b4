#pragma once
// The play-item McuCommand [40 22 folder item tab]: folder and item high byte first, the tab's low
// byte last, written to "IRC1:" in one write. A disc plays folder 0 and its track number; USB and
// SD a folder and the 0-based index of a file in it.

#include <array>
#include <cstdint>

namespace tuner {

std::array<std::uint8_t, 7> PlayItemCommand(std::uint32_t folder, std::uint32_t item, std::uint32_t tab);
void SendPlayItem(std::uint32_t folder, std::uint32_t item, std::uint32_t tab);

}  // namespace tuner
