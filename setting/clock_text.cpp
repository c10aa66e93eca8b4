/*
 * Formats an hour byte and a minute, testing 0x40 first so that it wins over 0x20; 0x2B and 5 give
 * "11 : 05 P".
 */
#include "setting/clock_text.h"

#include <cstdio>

namespace setting {

std::u16string ClockText(std::uint8_t hourByte, std::uint8_t minute) {
  const char* format = (hourByte & 0x40) ? "%02d : %02d" : (hourByte & 0x20) ? "%02d : %02d P" : "%02d : %02d A";
  char text[24];
  std::snprintf(text, sizeof text, format, hourByte & 0x1F, minute);
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

}  // namespace setting
