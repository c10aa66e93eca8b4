#pragma once
// Language texts: a program's TextTable, loaded from the text file of the current language.
//
// A text file has one section: a START record, then one LANGUAGE record per text
// (Type=LANGUAGE TextId=id TextFont=face Text=text), then END. Entries are also reached by their
// number, so the file's order is the table's.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "framework/inf_file.h"
#include "framework/skin_folder.h"
#include "framework/skin_records.h"

// A program's text files by language index (the SystemConfig's language): ByIndex[i] is the file of
// index i, null where the index has none of its own; every other index takes Fallback.
struct LanguageFiles {
  std::span<const char16_t* const> ByIndex;
  const char16_t* Fallback;
};
extern const LanguageFiles SETTING_LANGUAGE_FILES;
extern const LanguageFiles MOVIX_LANGUAGE_FILES;
extern const LanguageFiles DEMO_LANGUAGE_FILES;

// The unit path of the text file for the language index.
std::u16string LanguageFilePath(int languageIndex, const LanguageFiles& files);

// Reads a text file into the table: when its first record is START, every following record up to
// END, whatever its type, is parsed as a LANGUAGE record into the next entry from entry 0, until the
// table is full or the data ends. Entries the file does not reach keep what they held (a missing
// file or a first record other than START loads nothing). Returns 1.
int LoadTextFile(const char16_t* path, std::span<TextEntry> table);
int LoadTextFile(const char16_t* path, std::span<MovixTextEntry> table);

// The same for a reader whose data is already open; entryAt(i) gives entry i of `capacity`.
int LoadTextRecords(CInfFile& inf, std::size_t capacity, const std::function<TextEntryFields(std::size_t)>& entryAt);

// Loads the texts of the language index from the program's text files (Setting's by default).
int LoadLanguageText(int languageIndex, std::span<TextEntry> table,
                     const LanguageFiles& files = SETTING_LANGUAGE_FILES);
int LoadLanguageText(int languageIndex, std::span<MovixTextEntry> table, const LanguageFiles& files);

// The first entry of the table whose TextId equals `textId` exactly (same characters, same length),
// whether the file filled it or not; null when there is none.
const TextEntry* FindTextEntry(std::span<const TextEntry> table, std::u16string_view textId);
