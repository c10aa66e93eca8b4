/*
 * Both functions turn a fixed byte field that may lack a terminator into UTF-16: one joins byte
 * pairs, low byte first, the other cuts out the tail and converts it.
 */
#include "bluetooth/phone/phone_text.h"

#include <algorithm>
#include <vector>

#include "platform/pixbase/code_page.h"

namespace bluetooth {

std::u16string Utf16Field(const void* bytes, std::size_t size) {
  const auto* b = static_cast<const unsigned char*>(bytes);
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const auto unit = static_cast<char16_t>(b[i] | b[i + 1] << 8);
    if (unit == 0) break;
    text.push_back(unit);
  }
  return text;
}

std::u16string LastCharacters(const char* field, std::size_t size, std::size_t count) {
  const std::size_t length = static_cast<std::size_t>(std::find(field, field + size, '\0') - field);
  // For length 12 and count 10 the copy starts at 2; a shorter field is taken whole.
  const std::size_t from = length > count ? length - count : 0;
  std::vector<char> narrow(field + from, field + length);
  narrow.push_back('\0');
  std::vector<char16_t> converted(narrow.size() + 1);
  MByteToWChar(narrow.data(), converted.data(), 0, converted.size());
  return converted.data();
}

}  // namespace bluetooth
