/*
 * Passes the path to pixbase and returns its answer unchanged.
 */
#include "platform/win/fonts.h"

#include "platform/pixbase/font_files.h"

namespace win {

int AddFontResourceFile(std::u16string_view path) { return pixbase::AddFontFile(path); }

}  // namespace win
