#pragma once
// The main menu's clocks and date: the weekday of a date, the date text in the language's order,
// the angles of the analogue clock's hands and the digits of the digital clock, and their drawing
// from the HomeSection records.

#include <cstdint>
#include <string>

namespace setting {

// 0 Sunday .. 6 Saturday, every year divisible by 4 taken as a leap year; a month outside 1..12
// counts as no month.
int Weekday(int year, int month, int day);

// The date text of the StatusBlock's date in the language of ConfigCopy: month, day and weekday
// for the Chinese languages (index 3 and 4), else weekday, day and month. A month outside 1..12 has
// no name.
std::u16string DateText();

struct HandAngles {
  int hour = 0;
  int minute = 0;
  int second = 0;
};
HandAngles ClockHandAngles(std::uint8_t hourByte, std::uint8_t minute, std::uint8_t second);

// The digit images of the digital clock: -1 where no digit is drawn.
struct ClockDigits {
  int hourTens = -1;
  int hourUnits = -1;
  int minuteTens = -1;
  int minuteUnits = -1;
};
ClockDigits DigitalClockDigits(std::uint8_t hourByte, std::uint8_t minute);

// The image of a digit 0..9 (FLASH 1 Name0..5, FLASH 2 Name0..3); null for any other value.
const char16_t* DigitImage(int digit);

// The left edge of the date texture: TEXT 0 x, moved left by the length beyond 13 characters.
std::int32_t DateTextLeft(std::int32_t textX, int length, int fontSize);

// Draws the analogue clock, its cap, the digital clock with its AM or PM mark and the date texture.
void DrawClocksAndDate(std::uint16_t* buffer);

}  // namespace setting
