#pragma once
// Setting's TextTable: the 206 texts of the current language, looked up by text id (through the
// framework's text textures) and by entry number.

#include <array>
#include <cstddef>
#include <string>

#include "framework/skin_records.h"

namespace setting {

inline constexpr std::size_t SETTING_TEXT_ENTRIES = 206;
inline constexpr std::size_t INDICATOR_TEXT_ENTRY = 129;

using SettingTextTable = std::array<TextEntry, SETTING_TEXT_ENTRIES>;

SettingTextTable& TextTable();
void ResetTextTable();

// The text entry `entry` shows, underscores as spaces; empty for an entry past the table.
std::u16string EntryText(std::size_t entry);

}  // namespace setting
