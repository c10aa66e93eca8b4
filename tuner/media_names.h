#pragma once
// The names the media-board library hands over (32 bytes of narrow text, perhaps without a
// terminator) as the screens read them, and the language texts by entry.

#include <cstddef>
#include <string>
#include <string_view>

namespace tuner {

inline constexpr std::size_t LIBRARY_NAME_BYTES = 32;
using LibraryName = char[LIBRARY_NAME_BYTES];

// The name in the code page of the texts, read within its 32 bytes.
std::u16string ConvertedName(const LibraryName& name);
// The name's bytes up to its terminator, never more than 32.
std::string_view BoundedName(const LibraryName& name);
// Folder 0's name says the medium's root has no name of its own: "-", "C:" or a control byte first.
bool IsUnnamedRootName(const LibraryName& name);

// The text of language entry `index` as drawn ("_" as a space); empty outside the table.
std::u16string LanguageText(int index);

}  // namespace tuner
