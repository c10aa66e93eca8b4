#pragma once
// Tuner's language texts: the TextTable of 144 entries, loaded from the text file of the language
// index, and the code page of the display library's text conversion, which Tuner sets with them
// (it converts the station names, the RDS name and the media tags it gets as narrow text).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "framework/skin_records.h"

namespace tuner {

inline constexpr std::size_t RADIO_TEXT_ENTRIES = 144;

using RadioTextTable = std::array<TextEntry, RADIO_TEXT_ENTRIES>;
RadioTextTable& TextTable();

// The text file (its name in the skin folder) and code page of a language index.
struct RadioTextFile {
  const char16_t* FileName;
  std::uint32_t CodePage;  // 0: chosen by the CodePageIndex of the frames (the English file)
};
RadioTextFile RadioTextFileOf(std::uint32_t languageIndex);

// The code page of a CodePageIndex (frame byte 31) for the English file: 0 → 936, 1 → 950,
// 2..10 → 1250..1258; none for any other value (the code page is left as it is).
std::optional<std::uint32_t> CodePageOfIndex(std::uint8_t codePageIndex);

// Sets the code page of the language and loads its file into the table: when the file is there,
// the table is emptied first and filled from its records in file order (up to 144); a missing file
// keeps the texts loaded before and gives one debug line. Always 1; the caller keeps LoadedLanguage.
int LoadRadioTexts(std::uint32_t languageIndex, std::span<TextEntry> table);

}  // namespace tuner
