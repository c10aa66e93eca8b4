/*
 * Copies raw version, configuration and address fields into UTF-16 strings; OrSixSpaces then gives
 * an empty one something to draw.
 */
#include "setting/general_texts.h"

#include <cstdio>

#include "platform/pixbase/code_page.h"

namespace setting {

std::u16string NarrowFieldText(const SharedBytes<VERSION_TEXT_BYTES>& field) {
  char narrow[VERSION_TEXT_BYTES + 1] = {};
  for (std::size_t i = 0; i < VERSION_TEXT_BYTES; ++i) narrow[i] = static_cast<char>(field[i].load());
  char16_t wide[VERSION_TEXT_BYTES + 1] = {};
  // An empty field skips the conversion, and the zeroed buffer yields an empty string.
  if (narrow[0] != 0) MByteToWChar(narrow, wide, 0);
  return wide;
}

std::u16string WideFieldText(const char16_t* field, std::size_t units) {
  std::size_t length = 0;
  while (length < units && field[length] != 0) ++length;
  return std::u16string(field, length);
}

std::u16string OrSixSpaces(std::u16string text) { return text.empty() ? std::u16string(EMPTY_VALUE_TEXT) : text; }

std::u16string BtAddressText(const std::uint8_t* address) {
  // Six pairs and five colons make 17 characters, plus snprintf's terminator.
  char text[6 * 3] = {};
  std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", address[0], address[1], address[2], address[3],
                address[4], address[5]);
  return std::u16string(text, text + 17);
}

}  // namespace setting
