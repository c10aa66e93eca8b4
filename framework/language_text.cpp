/*
 * Picks a text file by language index and reads its records into a table the caller owns.
 * LoadLanguageText gets the path from LanguageFilePath and passes it to LoadTextFile, whose
 * overloads share LoadEntries; that opens the reader and leaves the loop to LoadTextRecords. Every
 * route returns 1, also when the file does not open, so the result does not tell whether texts
 * were loaded.
 */
#include "framework/language_text.h"

#include <algorithm>

namespace {

constexpr const char16_t* SETTING_FILES[] = {
    u"Setting_homeTxtEN.inf",          // 0 English
    u"Setting_homeTxtPOR.inf",         // 1 Portuguese
    u"Setting_homeTxtESP.inf",         // 2 Spanish
    u"Setting_homeTxtChina.inf",       // 3 Chinese, traditional
    u"Setting_homeTxtChina_jian.inf",  // 4 Chinese, simplified
    u"Setting_homeTxtRussia.inf",      // 5 Russian
    u"Setting_homeTxtHebrew.inf",      // 6 Hebrew
    u"Setting_homeTxtEN.inf",          // 7 Arabic has no file of its own
    u"Setting_homeTxtGerman.inf",      // 8 German
    u"Setting_homeTxtITA.inf",         // 9 Italian
    u"Setting_homeTxtDutch.inf",       // 10 Dutch
    u"Setting_homeTxtFrench.inf",      // 11 French
};

constexpr const char16_t* MOVIX_FILES[] = {
    nullptr,
    u"MovixTextPOR.inf",
    u"MovixTextESP.inf",
    u"MovixTextMCN.inf",
    u"MovixTextCN.inf",
    u"MovixTextRus.inf",
    u"MovixTextHebrew.inf",
    u"MovixTextArbic.inf",
    u"MovixTextGerman.inf",
    u"MovixTextITA.inf",
    u"MovixTextdutch.inf",
    u"MovixTextFrench.inf",
};

constexpr const char16_t* DEMO_FILES[] = {
    nullptr, u"DemoxtPor.inf", u"DemoxtEsp.inf", u"DemoxtChina_Fan.inf", u"DemoxtChina_jian.inf", u"DemoxtRussia.inf",
};

// FieldsOf turns an entry into spans that carry their own sizes, so one untemplated loop serves
// both table types.
template <std::size_t TextUnits>
int LoadEntries(const char16_t* path, std::span<TextEntryOf<TextUnits>> table) {
  CInfFile inf;
  if (inf.Open(path) != 0) return 1;
  return LoadTextRecords(inf, table.size(), [&](std::size_t i) { return FieldsOf(table[i]); });
}

}  // namespace

// The tables differ in length: index 8 finds a German file in the first two, but lies past the six
// entries of DEMO_FILES and takes DemoxtEN.inf.
const LanguageFiles SETTING_LANGUAGE_FILES = {SETTING_FILES, u"Setting_homeTxtEN.inf"};
const LanguageFiles MOVIX_LANGUAGE_FILES = {MOVIX_FILES, u"MovixTextEN.inf"};
const LanguageFiles DEMO_LANGUAGE_FILES = {DEMO_FILES, u"DemoxtEN.inf"};

std::u16string LanguageFilePath(int languageIndex, const LanguageFiles& files) {
  const char16_t* name = files.Fallback;
  // The range tests must stand before the subscript: with twelve entries, -1 and 12 both keep
  // Fallback.
  if (languageIndex >= 0 && static_cast<std::size_t>(languageIndex) < files.ByIndex.size() &&
      files.ByIndex[languageIndex] != nullptr) {
    name = files.ByIndex[languageIndex];
  }
  return std::u16string(SKIN_FOLDER) + name;
}

int LoadTextRecords(CInfFile& inf, std::size_t capacity, const std::function<TextEntryFields(std::size_t)>& entryAt) {
  char16_t record[INF_RECORD_UNITS] = {0};
  if (inf.ReadRecord(record) != INF_START) return 1;
  for (std::size_t i = 0; i < capacity; ++i) {
    // ReadRecord has to run first, since it sets what AtEnd reports. Its INF_NONE alone does not
    // end the loop, because a record of unknown type gives that too; such a record still uses up
    // entry i.
    if (inf.ReadRecord(record) == INF_END || inf.AtEnd()) break;
    inf.ParseLanguage(record, entryAt(i));
  }
  return 1;
}

int LoadTextFile(const char16_t* path, std::span<TextEntry> table) { return LoadEntries(path, table); }
int LoadTextFile(const char16_t* path, std::span<MovixTextEntry> table) { return LoadEntries(path, table); }

int LoadLanguageText(int languageIndex, std::span<TextEntry> table, const LanguageFiles& files) {
  return LoadTextFile(LanguageFilePath(languageIndex, files).c_str(), table);
}

int LoadLanguageText(int languageIndex, std::span<MovixTextEntry> table, const LanguageFiles& files) {
  return LoadTextFile(LanguageFilePath(languageIndex, files).c_str(), table);
}

const TextEntry* FindTextEntry(std::span<const TextEntry> table, std::u16string_view textId) {
  const auto found = std::find_if(table.begin(), table.end(),
                                  [&](const TextEntry& entry) { return FieldText(entry.TextId) == textId; });
  // Points into the caller's table, not at a copy, so it is valid only as long as that storage.
  return found == table.end() ? nullptr : &*found;
}
