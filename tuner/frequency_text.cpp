/*
 * Formats the radio's frequencies and clock as short texts. The two frequency functions raise
 * negative values to 0, show AM as a plain number and leave FM to FmText, differing only in the
 * short format they pass.
 */
#include "tuner/frequency_text.h"

#include <cstdio>

namespace tuner {
namespace {

std::u16string Format(const char* format, int a, int b) {
  char text[32];
  std::snprintf(text, sizeof text, format, a, b);
  return Widen(text);
}

bool ShortRegion(std::uint8_t region) { return region == 1 || region == 2; }

// The MHz text of an FM value; `shortFormat` when the hundredths digit is dropped.
std::u16string FmText(std::int32_t value, std::uint8_t region, const char* shortFormat) {
  const int mhz = value / 100, hundredths = value % 100;
  // In region 1, 9810 splits into 98 and 10 and gives "98.1", while 8705 leaves 5 and keeps both
  // decimals, "87.05".
  if (ShortRegion(region) && hundredths % 10 == 0) return Format(shortFormat, mhz, hundredths / 10);
  return Format("%02d.%02d", mhz, hundredths);
}

}  // namespace

std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::u16string FrequencyText(std::int32_t value, std::uint8_t band, std::uint8_t region) {
  if (value < 0) value = 0;
  if (!IsFmBand(band)) return Widen(std::to_string(value));
  return FmText(value, region, "%d.%d");
}

std::u16string PresetFrequencyText(std::int32_t value, std::uint8_t band, std::uint8_t region) {
  if (value < 0) value = 0;
  if (!IsFmBand(band)) return Widen(std::to_string(value));
  return FmText(value, region, "%02d.%d");
}

std::u16string ClockText(std::uint8_t hourByte, std::uint8_t minute) {
  const int hour = hourByte & 0x1F;
  // Tested first, so bit 0x20 has no effect in the 24-hour form: 0x55 with minute 5 gives "21 :
  // 05", 0x29 gives "09 : 05 P".
  if (hourByte & 0x40) return Format("%02d : %02d", hour, minute);
  return Format((hourByte & 0x20) ? "%02d : %02d P" : "%02d : %02d A", hour, minute);
}

}  // namespace tuner
