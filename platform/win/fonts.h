#pragma once
#include <string_view>

namespace win {

// Adds a font file ("\NandStore\VRN\FONT\SM.ttf") to the unit's text renderer so that its face
// names resolve; the other processes learn it when they handle WM_FONTCHANGE (DefaultWindowProc),
// which the caller then sends to every top-level window. Returns 1 when the file is a font, else 0.
int AddFontResourceFile(std::u16string_view path);

}  // namespace win
