#pragma once
#include <string_view>

namespace fs {

// True when a search for the unit path or pattern ("\Storage Card\*.*", "\NandStore\OPP_Upgrade.dfu")
// finds an entry, file or folder.
bool Exists(std::u16string_view pathOrPattern);

// Deletes a file (not a folder) by unit path; false when there is none or it cannot be deleted.
bool RemoveFile(std::u16string_view unitPath);

// Creates a folder by unit path; its parent must exist. False when it could not be made or an entry
// of that name, in any case, is there already (which is then left as it is).
bool CreateFolder(std::u16string_view unitPath);

}  // namespace fs
