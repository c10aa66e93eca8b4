#pragma once
// The clock text the settings screens show in their title bar, from the frame's hour byte and
// minute: "%02d : %02d" in the 24-hour form (bit 0x40), else with " P" (bit 0x20) or " A" after it;
// the hour is the byte's low five bits.

#include <cstdint>
#include <string>

namespace setting {

std::u16string ClockText(std::uint8_t hourByte, std::uint8_t minute);

}  // namespace setting
