#pragma once
// The status-bar clock of the main screen in texture slot 0, and the "mm : ss" form both the clock
// and the call time use.
#include <cstdint>
#include <string>

namespace bluetooth {

// "%02d" of a number.
std::u16string TwoDigits(unsigned value);
// "%02d : %02d" of two numbers.
std::u16string TwoDigitPair(unsigned first, unsigned second);

// The clock's text from ClockHour and ClockMinute: 24-hour when ClockHour bit 6 is set, else with
// " P" (bit 5) or " A" after it; the hour is ClockHour bits 0-4.
std::u16string ClockText(std::uint8_t clockHour, std::uint8_t clockMinute);

// Renders the clock into slot 0 (section 1 TEXT 0) and keeps its hour and minute in ClockTextTime.
void RenderClockText();
// The same, only when the hour or the minute differs from ClockTextTime.
void RefreshClockText();

}  // namespace bluetooth
