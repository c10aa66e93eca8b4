/*
 * Maps a language index to a text file and code page and loads the file into the table that the
 * screens take their texts from. LoadRadioTexts sets the code page first, then replaces the
 * table's contents if the file exists.
 */
#include "tuner/radio_texts.h"

#include <string>

#include "framework/debug_out.h"
#include "framework/is_file_exist.h"
#include "framework/language_text.h"
#include "platform/pixbase/code_page.h"
#include "tuner/status_block.h"

namespace tuner {
namespace {

constexpr RadioTextFile ENGLISH = {u"RadioTxtEN.inf", 0};

// The position in this array is the language index, so entries can't be reordered or inserted
// without changing what the callers' indexes mean.
constexpr RadioTextFile TEXT_FILES[] = {
    ENGLISH,
    {u"RadioTxtPOR.inf", 1252},
    {u"RadioTxtESP.inf", 1252},
    {u"RadioTxtChina.inf", 950},
    {u"RadioTxtChina_jian.inf", 936},
    {u"RadioTxtRussia.inf", 1251},
    {u"RadioTxtHebrew.inf", 1255},
    {u"RadioTxtHebrew.inf", 1256},  // Arabic reads the Hebrew texts with the Arabic code page
    {u"RadioTxtGerman.inf", 1252},
    {u"RadioTxtITA.inf", 1252},
    {u"RadioTxtdutch.inf", 1252},
    {u"RadioTxtFrench.inf", 1252},
};

}  // namespace

RadioTextTable& TextTable() {
  static RadioTextTable table{};
  return table;
}

RadioTextFile RadioTextFileOf(std::uint32_t languageIndex) {
  // An index of 12 or more falls back to the English file.
  return languageIndex < std::size(TEXT_FILES) ? TEXT_FILES[languageIndex] : ENGLISH;
}

std::optional<std::uint32_t> CodePageOfIndex(std::uint8_t codePageIndex) {
  if (codePageIndex == 0) return 936;
  if (codePageIndex == 1) return 950;
  if (codePageIndex <= 10) return 1248u + codePageIndex;
  return std::nullopt;
}

int LoadRadioTexts(std::uint32_t languageIndex, std::span<TextEntry> table) {
  const RadioTextFile file = RadioTextFileOf(languageIndex);
  // A fixed code page wins over the one from the frames. It is set before the file is looked for,
  // so it changes even when the file is missing and the old texts stay.
  const std::uint32_t codePage = file.CodePage;
  if (codePage != 0) {
    CodePageSetting(codePage);
  } else if (const auto fromFrames = CodePageOfIndex(Status().CodePageIndex)) {
    CodePageSetting(*fromFrames);
  }
  const std::u16string path = std::u16string(SKIN_FOLDER) + file.FileName;
  if (!IsFileExist(path)) {
    DebugOut(u"[Tuner] LoadRadioTexts: no " + path + u", the texts loaded before stay\r\n");
    return 1;
  }
  // Emptied first, so that a file with fewer texts leaves no texts of another language behind.
  for (TextEntry& entry : table) entry = TextEntry{};
  LoadTextFile(path.c_str(), table);
  return 1;
}

}  // namespace tuner
