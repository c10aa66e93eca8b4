#pragma once
// BlueTooth's language texts: the TextTable of 68 entries, loaded from the text file of a language.
// Entries are also taken by their number, so every language file keeps the same order.
#include <cstddef>
#include <span>

#include "framework/skin_records.h"

namespace bluetooth {

inline constexpr std::size_t BT_TEXT_ENTRIES = 68;

std::span<TextEntry, BT_TEXT_ENTRIES> BtTextTable();

// Loads "\NandStore\VRN\Skin\BlueToothTxt*.inf" of the language index (1 Portuguese ... 11 French,
// any other English) into `table`: at most 68 entries. A file that exists and begins with START
// first empties the table, so a shorter file leaves no texts of the language loaded before it; a
// missing file or one without START leaves the table as it was. Returns 1.
int LoadBluetoothTexts(int languageIndex, std::span<TextEntry, BT_TEXT_ENTRIES> table);

}  // namespace bluetooth
