#pragma once
// The launcher's escapes to the display driver: 0x196F the display level 0..3, 0x1975 before the
// microcontroller link starts, 0x1976 at the end of the start-up.

#include <cstdint>

// Sends the escape `code` with the 4-byte `value` as input and no output on the screen's device
// context.
void DisplayEscape(std::uint32_t code, std::uint32_t value);
