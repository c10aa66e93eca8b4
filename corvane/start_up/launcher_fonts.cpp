/*
 * Adds each font file first and broadcasts WM_FONTCHANGE once, after the last of them.
 */
#include "corvane/start_up/launcher_fonts.h"

#include "platform/win/fonts.h"
#include "platform/win/message_queue.h"

void AddLauncherFonts() {
  for (const std::u16string_view font : LAUNCHER_FONT_FILES) win::AddFontResourceFile(font);
  win::SendMessageTo(win::kBroadcast, win::WM_FONTCHANGE, 0, 0);
}
