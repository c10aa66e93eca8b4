/*
 * Builds the text from the lowest digit up, inserting each in front.
 */
#include "corvane/hex_text.h"

std::u16string HexText(std::uint32_t value) {
  constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::u16string text;
  // The body runs before the test, so 0 still gives "0".
  do {
    text.insert(text.begin(), kDigits[value & 0xFu]);
    value >>= 4;
  } while (value != 0);
  return text;
}
