/*
 * Makes fixed-size library names and language entries usable as strings, keeping each read within
 * its array or table.
 */
#include "tuner/media_names.h"

#include <cstring>

#include "framework/skin_text_texture.h"
#include "platform/pixbase/code_page.h"
#include "tuner/radio_texts.h"

namespace tuner {

std::u16string ConvertedName(const LibraryName& name) {
  char16_t wide[LIBRARY_NAME_BYTES + 1] = {};
  // The limit leaves the last element zero, so a name that fills all 32 bytes still ends.
  MByteToWChar(name, wide, static_cast<int>(LIBRARY_NAME_BYTES));
  return wide;
}

std::string_view BoundedName(const LibraryName& name) { return {name, strnlen(name, LIBRARY_NAME_BYTES)}; }

bool IsUnnamedRootName(const LibraryName& name) {
  const std::string_view text = BoundedName(name);
  // An empty name counts too, its first byte being 0. The cast keeps bytes from 0x80 up from
  // comparing as negative.
  return text == "-" || text == "C:" || static_cast<unsigned char>(name[0]) < 0x20;
}

std::u16string LanguageText(int index) {
  return index >= 0 && static_cast<std::size_t>(index) < RADIO_TEXT_ENTRIES ? TextToDraw(TextTable()[index], nullptr)
                                                                            : std::u16string();
}

}  // namespace tuner
