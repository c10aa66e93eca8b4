/*
 * Adds font files to this process's renderer and records them for other processes. AddFontFile
 * lists a file after the renderer has taken it; ReloadUnitFonts walks the list to catch up.
 */
#include "platform/pixbase/font_files.h"

#include "platform/fs/utf.h"
#include "platform/pixbase/font_library.h"
#include "platform/pixbase/font_list.h"
#include "platform/pixbase/pixbase_log.h"

namespace pixbase {

int AddFontFile(std::u16string_view path) {
  const std::string entry = fs::ToUtf8(path);
  const auto host = FontFileHostPath(entry);
  if (!host) {
    LogLine("AddFontFile: " + entry + " is not on the unit");
    return 0;
  }
  {
    // The session holds the renderer's lock, so this block ends it before the list is appended to.
    FontSession session;
    if (!session.AddFontFile(*host)) return 0;
  }
  // A host path is recorded whole, so that every process finds the same file.
  AppendUnitFontList(entry.front() == '\\' ? entry : *host);
  return 1;
}

int ReloadUnitFonts() {
  int known = 0;
  const auto entries = ReadUnitFontList();
  FontSession session;
  for (const std::string& entry : entries) {
    const auto host = FontFileHostPath(entry);
    if (!host) {
      LogLine("ReloadUnitFonts: listed font " + entry + " is not on the unit");
      continue;
    }
    // Files added earlier also give true, so each reload counts them again.
    if (session.AddFontFile(*host)) ++known;
  }
  return known;
}

}  // namespace pixbase
