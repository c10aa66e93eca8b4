/*
 * Holds the table that RunVerb searches and PrintUsage prints, so an entry here makes a verb both
 * callable and listed in the help. RunVerb matches the exact name and returns the handler's exit
 * code unchanged. ParseNumber stands apart, as the number reader for verbs that interpret their
 * own arguments.
 */
#include <cerrno>
#include <cstdlib>

#include "tools/ctl/verb.h"
#include "tools/ctl/verbs.h"

namespace ctl {

const std::vector<Verb>& Verbs() {
  // Built on the first call and kept until the process ends, so the returned reference stays
  // valid.
  static const std::vector<Verb> verbs = {
      {"log", "[-f]", VerbLog},
      {"memory", "BYTES", VerbMemory},
      {"tap", "X Y", VerbTap},
      {"drag", "X1 Y1 X2 Y2 [MS]", VerbDrag},
      {"shot", "FILE.png", VerbShot},
      {"card", "insert|remove", VerbCard},
      {"windows", "", VerbWindows},
      {"msgbox", "close|list", VerbMsgbox},
      {"frame", "HEX...", VerbFrame},
      {"mode", "CODE", VerbMode},
      {"commands", "", VerbCommands},
      {"set", "NAME on|off", VerbSet},
      {"firmware", "mcu|bt [repeat N|reorder N|ignore N]", VerbFirmware},
      {"bt", "lines|send TEXT|sendhex HEX|silent on|off|split N|drop N|baud N", VerbBt},
      {"media", "usb|sd insert|remove | ipod on|off|control N|audiobook K | root [NAME] | state", VerbMedia},
      {"state", "[--raw]", VerbState},
      {"script", "FILE [FOLDER]", VerbScript},
      {"video", "camera|av1|av2|disc [vcd|dvd|pictures|files]|usb|sd|ipod|touch|mirror|off", VerbVideo},
      {"camera", "[signal SOURCE on|off | format SOURCE N | picture SOURCE test|FILE.png|DEVICE | fail CODE|all|none | requests]",
       VerbCamera},
      {"restart", "", VerbRestart},
  };
  return verbs;
}

int RunVerb(const std::string& name, const Args& args, std::FILE* out) {
  for (const Verb& verb : Verbs()) {
    if (name == verb.name) return verb.run(args, out);
  }
  std::fprintf(stderr, "unit-ctl: unknown verb '%s'\n", name.c_str());
  PrintUsage(stderr);
  return 2;
}

void PrintUsage(std::FILE* out) {
  std::fprintf(out, "usage: unit-ctl [--root DIR] VERB ...\n");
  for (const Verb& verb : Verbs()) std::fprintf(out, "  %s %s\n", verb.name, verb.usage);
}

bool ParseNumber(const std::string& text, unsigned long long* value) {
  // strtoull would accept a leading minus and wrap the value round, so it is refused first.
  if (text.empty() || text[0] == '-') return false;
  // Overflow shows only in errno, which a successful call leaves alone, so an older error must be
  // cleared.
  errno = 0;
  char* end = nullptr;
  *value = std::strtoull(text.c_str(), &end, 0);
  // The whole text must be consumed: "0x20" gives 32, while "12x" stops at the x and fails, with
  // 12 already stored in *value.
  return errno == 0 && end && *end == '\0';
}

}  // namespace ctl
