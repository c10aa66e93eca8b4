/*
 * Holds two text tables for the whole run of the program and answers lookups over them. The
 * loaders fill the tables in place, and the finders scan them on each call, so a reload changes
 * what later lookups give. DVD names and multibyte conversion also depend on CurLanguage in the
 * shared Movix state, read afresh at each call.
 */
#include "movix/movix_texts.h"

#include <algorithm>

#include "framework/debug_out.h"
#include "framework/language_text.h"
#include "framework/skin_folder.h"
#include "movix/movix_state.h"
#include "platform/pixbase/code_page.h"

namespace movix {
namespace {

constexpr std::size_t LANGUAGES = 12;
constexpr std::size_t WORK_UNITS = 256;

// The table is created zeroed on the first call, so it exists whichever caller comes first.
std::array<MovixTextEntry, MOVIX_TEXT_ENTRIES>& Texts() {
  static std::array<MovixTextEntry, MOVIX_TEXT_ENTRIES> texts{};
  return texts;
}

std::array<MovixTextEntry, DVD_LANGUAGE_NAMES>& DvdNames() {
  static std::array<MovixTextEntry, DVD_LANGUAGE_NAMES> names{};
  return names;
}

}  // namespace

std::span<MovixTextEntry, MOVIX_TEXT_ENTRIES> TextTable() { return Texts(); }
std::span<MovixTextEntry, DVD_LANGUAGE_NAMES> DvdLanguageNames() { return DvdNames(); }

void LoadMovixTexts(int languageIndex) { LoadLanguageText(languageIndex, TextTable(), MOVIX_LANGUAGE_FILES); }

int LoadDvdSubtitleNames(std::span<MovixTextEntry, DVD_LANGUAGE_NAMES> table) {
  return LoadTextFile((std::u16string(SKIN_FOLDER) + u"MovixDvdSub.inf").c_str(), table);
}

std::size_t DvdLanguageIndex(std::uint32_t code) {
  const std::uint32_t language = Movix().CurLanguage;
  if (language >= LANGUAGES) return 0;  // before the first show (255), and any index past the names
  // Only the low byte of the code is compared: 277 is looked up as 21.
  const auto found = std::find(DvdLanguageCodes.begin(), DvdLanguageCodes.end(), static_cast<std::uint8_t>(code));
  const std::size_t position = found == DvdLanguageCodes.end() ? 0 : std::size_t(found - DvdLanguageCodes.begin());
  // Names lie in blocks of 18 per language. Code 21 is at position 9, so in language 2 it gives 9
  // + 2 * 18 = 45. The highest result is 17 + 11 * 18 = 215, still inside the table.
  const std::size_t n = (position + language * DVD_LANGUAGE_CODES) % 256;
  return n >= DVD_LANGUAGE_NAMES ? 0 : n;
}

std::uint32_t CodePageOfLanguage(std::uint32_t language) {
  switch (language) {
    case 3:
      return 950;
    case 4:
      return 936;
    case 5:
      return 1251;
    case 6:
      return 1255;
    case 7:
      return 1256;
    case 1:
    case 2:
    case 8:
    case 9:
    case 10:
    case 11:
      return 1252;
    // Language 0 and values above 11, such as the 255 before the first show, fall back to the page
    // of language 4.
    default:
      return 936;
  }
}

void MByteToWChar(const char* text, std::span<char16_t> out) {
  char16_t work[WORK_UNITS] = {};
  int units = 0;
  // The code page has to be set before the conversion. When text is null or empty, or the setting
  // does not return 1, units stays 0 and the failure branch leaves the caller's buffer alone.
  if (text != nullptr && text[0] != 0 && CodePageSetting(CodePageOfLanguage(Movix().CurLanguage)) == 1) {
    units = ::MByteToWChar(text, work, 0);
  }
  if (units <= 0 || out.empty()) {
    DebugOut(u"\r [MByteToWChar] Failled!!!!!!!!!!!!!!!!!!!\r\n");
    return;
  }
  // At most the caller's buffer, and always ended.
  const std::size_t copied = std::min(out.size() - 1, WORK_UNITS - 1);
  // The copy runs to the buffer's capacity, not to the converted length: a buffer of 48 gets 47
  // units and a zero at index 47, and a buffer of 1 gets just the zero.
  std::copy_n(work, copied, out.begin());
  out[copied] = 0;
}

// A linear scan; if a TextId occurs twice, the first entry wins.
const MovixTextEntry* FindOsdEntry(std::u16string_view textId) {
  for (const MovixTextEntry& entry : Texts()) {
    if (FieldText(entry.TextId) == textId) return &entry;
  }
  return nullptr;
}

std::u16string_view FindOsdText(std::u16string_view textId) {
  const MovixTextEntry* entry = FindOsdEntry(textId);
  return entry ? FieldText(entry->Text) : std::u16string_view(u" ");
}

}  // namespace movix
