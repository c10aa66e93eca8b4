#pragma once
#include <string_view>

namespace pixbase {

// Adds a font file to this process's text renderer, so that its face names resolve, and records it
// in the unit's font list for the other processes. `path` is a unit path ("\NandStore\VRN\FONT\SM.ttf",
// "\windows\tahoma.ttf") or a host path. 1 when the file is a font, 0 (with a debug line) otherwise.
int AddFontFile(std::u16string_view path);

// Reads the unit's font list again and adds the files this process does not know yet; the answer to
// the launcher's font-change broadcast. Returns how many listed files are fonts known to the process.
int ReloadUnitFonts();

}  // namespace pixbase
