#pragma once
// The radio's number texts: the frequency of the dial and of the preset labels, and the clock.
// One formatter serves every text of the radio screen.

#include <cstdint>
#include <string>

namespace tuner {

inline constexpr std::uint8_t FIRST_AM_BAND = 4;
inline bool IsFmBand(std::uint8_t band) { return band < FIRST_AM_BAND; }

// FM in 10 kHz units, AM in kHz. FM in regions 1 and 2 drops a hundredths digit of 0
// (98.10 MHz → "98.1", 87.05 MHz → "87.05"); the other regions always show two decimals
// ("87.50"); AM shows the kHz ("1602"). A preset label shows the MHz with two digits ("08.8").
std::u16string FrequencyText(std::int32_t value, std::uint8_t band, std::uint8_t region);
std::u16string PresetFrequencyText(std::int32_t value, std::uint8_t band, std::uint8_t region);

// "%02d : %02d" in the 24-hour form (bit 0x40), else with " P" (bit 0x20) or " A" after it; the hour
// is bits 0..4 of the hour byte.
std::u16string ClockText(std::uint8_t hourByte, std::uint8_t minute);

// Narrow text as the display library's code page gives it.
std::u16string Widen(const std::string& text);

}  // namespace tuner
