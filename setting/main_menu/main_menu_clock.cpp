/*
 * Turns the raw time and date bytes of the StatusBlock into hand angles, digits and a date text,
 * and draws the clocks from skin images. The calculations stand apart from the drawing and mark an
 * undrawable digit with -1, which DigitImage turns into null and the drawing skips.
 * DrawClocksAndDate does not build the date: it places texture 0 and reads DateTextLength, so both
 * must be set before it runs.
 */
#include "setting/main_menu/main_menu_clock.h"

#include <cstdio>

#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/home_skin.h"
#include "setting/main_menu_state.h"
#include "setting/text_table.h"

namespace setting {
namespace {

// Weekdays 0..6 take entries 102..108 and months 1..12 entries 109..120.
inline constexpr std::size_t WEEKDAY_TEXT_ENTRY = 102;
inline constexpr std::size_t MONTH_TEXT_ENTRY = 108;  // + month 1..12
// HourByte packs the hour in its low five bits with two flags: 0x23 is hour 3 with the afternoon
// flag, on a 12-hour clock.
inline constexpr std::uint8_t HOUR_BITS = 0x1F;
inline constexpr std::uint8_t HOUR_AFTERNOON = 0x20;
inline constexpr std::uint8_t HOUR_24 = 0x40;
inline constexpr int DIGIT_PITCH = 75;

std::u16string Ascii(const char* text) { return {text, text + std::char_traits<char>::length(text)}; }

}  // namespace

int Weekday(int year, int month, int day) {
  const bool leap = year % 4 == 0;
  // a is the number of days before the month, less whole weeks: April gives 6, as 90 = 12 * 7 + 6.
  // In a leap year January and February get one less, because year / 4 already counts the leap day
  // that comes after January.
  int a = 0;
  if (month == 1 || month == 2) {
    a = leap ? 3 * month - 4 : 3 * (month - 1);
  } else if (month >= 3 && month <= 8) {
    a = 3 * (month - 2) - (month - 3) / 2;
  } else if (month >= 9 && month <= 12) {
    a = 2 * (month - 9) + (month - 9) / 2 + 19;
  }
  // Year 2024, month 3, day 15: 2024 + 506 + 15 + 3 = 2548, and 2553 % 7 = 5, a Friday. The second
  // modulo keeps a negative sum within 0..6.
  const int v = year + year / 4 + day + a;
  return ((v + 5) % 7 + 7) % 7;
}

std::u16string DateText() {
  const StatusBlock& st = Status();
  const int year = st.YearHigh * 256 + st.YearLow;
  const int month = st.Month;
  const int day = st.Day;
  const std::u16string weekday = EntryText(WEEKDAY_TEXT_ENTRY + static_cast<std::size_t>(Weekday(year, month, day)));
  // The range check matters: month 0 would take entry 108, which is the text of weekday 6.
  const std::u16string monthName = month >= 1 && month <= 12 ? EntryText(MONTH_TEXT_ENTRY + static_cast<std::size_t>(month)) : u"";
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", day);
  const std::uint32_t language = Screens().ConfigCopy.LanguageIndex;
  if (language == 3 || language == 4) return monthName + Ascii(digits) + weekday;
  return weekday + Ascii(digits) + u" " + monthName;
}

HandAngles ClockHandAngles(std::uint8_t hourByte, std::uint8_t minute, std::uint8_t second) {
  // Hours before 12 give negative angles, which point the same way: 3:30 gives -9 * 30 + 15 =
  // -255, the same as 105. The hour hand creeps with the minutes and the minute hand with the
  // seconds.
  return {((hourByte & HOUR_BITS) - 12) * 30 + minute / 2, minute * 6 + second / 10, second * 6};
}

ClockDigits DigitalClockDigits(std::uint8_t hourByte, std::uint8_t minute) {
  const int hour = hourByte & HOUR_BITS;
  ClockDigits digits;
  // Five bits reach 31, so hours 30 and 31 leave the tens at -1. Hour 7 gives tens 0, so its
  // leading zero is drawn.
  if (hour / 10 <= 2) digits.hourTens = hour / 10;
  digits.hourUnits = hour % 10;
  if (minute / 10 <= 9) digits.minuteTens = minute / 10;
  digits.minuteUnits = minute % 10;
  return digits;
}

const char16_t* DigitImage(int digit) {
  const auto& flash = Skin().HomeSection.Flash;
  if (digit >= 0 && digit <= 5) return flash[1].Name[digit];
  if (digit >= 6 && digit <= 9) return flash[2].Name[digit - 6];
  return nullptr;
}

std::int32_t DateTextLeft(std::int32_t textX, int length, int fontSize) {
  // With textX 300 and font size 30, 18 characters give 300 - 60 + 20 = 260; 8 characters give
  // 380, so a short text moves right.
  return textX - (length - 13) * fontSize * 2 / 5 + 20;
}

void DrawClocksAndDate(std::uint16_t* buffer) {
  const HomeSectionRecords& home = Skin().HomeSection;
  const StatusBlock& st = Status();
  const std::uint8_t hourByte = st.HourByte;

  const HandAngles angles = ClockHandAngles(hourByte, st.Minute, st.Second);
  const SkinFlash& hands = home.Flash[3];
  DD_DrawUiObjectRotate(buffer, hands.Name[0], hands.x, hands.y, angles.hour, 0);
  DD_DrawUiObjectRotate(buffer, hands.Name[1], hands.x, hands.y, angles.minute, 0);
  DD_DrawUiObjectRotate(buffer, hands.Name[2], hands.x, hands.y, angles.second, 0);
  // The hands share one point; drawn after them, this image lies over the place where they meet.
  DD_DrawUiObject(buffer, 0, home.Icon[4].Name, home.Icon[4].x, home.Icon[4].y, pixbase::kDrawBlend);

  if ((hourByte & HOUR_24) == 0) {
    const SkinFlag& mark = home.Flag[0];
    DD_DrawUiObject(buffer, 0, (hourByte & HOUR_AFTERNOON) ? mark.Name1 : mark.Name0, mark.x, mark.y, pixbase::kDrawBlend);
  }
  const ClockDigits digits = DigitalClockDigits(hourByte, st.Minute);
  const auto drawDigit = [buffer](int digit, std::int32_t x, std::int32_t y) {
    if (const char16_t* image = DigitImage(digit)) DD_DrawUiObject(buffer, 0, image, x, y, pixbase::kDrawBlend);
  };
  drawDigit(digits.hourTens, home.Flash[1].x, home.Flash[1].y);
  drawDigit(digits.hourUnits, home.Flash[1].x + DIGIT_PITCH, home.Flash[1].y);
  DD_DrawUiObject(buffer, 0, home.Icon[3].Name, home.Icon[3].x, home.Icon[3].y, pixbase::kDrawBlend);
  drawDigit(digits.minuteTens, home.Flash[2].x, home.Flash[2].y);
  drawDigit(digits.minuteUnits, home.Flash[2].x + DIGIT_PITCH, home.Flash[2].y);

  const SkinText& date = home.Text[0];
  const std::int32_t left = DateTextLeft(date.x, MainMenu().DateTextLength, date.FontSize);
  DD_DrawTexture(buffer, {left, date.y, left + 260, date.y + date.FontSize}, pixbase::kPlaceAtCorner, 0);
}

}  // namespace setting
