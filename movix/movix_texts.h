#pragma once
// Movix's texts: the TextTable of the current language, the DVD subtitle-language names, the
// multibyte conversion by language and the text lookup.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/skin_records.h"

namespace movix {

inline constexpr std::size_t MOVIX_TEXT_ENTRIES = 52;
inline constexpr std::size_t DVD_LANGUAGE_NAMES = 216;  // 12 languages of 18 names
inline constexpr std::size_t DVD_LANGUAGE_CODES = 18;
inline constexpr std::array<std::uint8_t, DVD_LANGUAGE_CODES> DvdLanguageCodes = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 21, 22, 24, 27, 29, 35, 36, 14, 23};

std::span<MovixTextEntry, MOVIX_TEXT_ENTRIES> TextTable();
std::span<MovixTextEntry, DVD_LANGUAGE_NAMES> DvdLanguageNames();

// Loads the texts of a language index into the TextTable (the framework's text loader).
void LoadMovixTexts(int languageIndex);

// Reads "\NandStore\VRN\Skin\MovixDvdSub.inf" into the table: every record after START up to END,
// at most 216, as a LANGUAGE record. Nothing without the file or its START. Always 1.
int LoadDvdSubtitleNames(std::span<MovixTextEntry, DVD_LANGUAGE_NAMES> table);

// The entry of DvdLanguageNames for a DVD language code in the current language: code 0's for a
// code not in DvdLanguageCodes; 0 before the first show and for a language above 11.
std::size_t DvdLanguageIndex(std::uint32_t code);

// The code page of the current language.
std::uint32_t CodePageOfLanguage(std::uint32_t language);

// Converts a zero-terminated multibyte text with the code page of CurLanguage into `out`, at most
// out.size() - 1 units and the terminator; a text that yields nothing gives a debug line and leaves
// `out` as it was.
void MByteToWChar(const char* text, std::span<char16_t> out);

// The Text of the TextTable entry with this TextId, as stored; " " when none has it.
std::u16string_view FindOsdText(std::u16string_view textId);

// The TextTable entry with this TextId; null when none has it.
const MovixTextEntry* FindOsdEntry(std::u16string_view textId);

}  // namespace movix
