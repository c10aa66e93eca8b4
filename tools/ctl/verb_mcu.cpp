#include <string>

#include "sim/mcu/control_client.h"
#include "tools/ctl/verbs.h"

namespace ctl {
namespace {

// Passes a verb to the microcontroller simulator in its own words and prints its answer: the
// lines (the commands it received) and then its final word.
int AskSimulator(const std::string& verb, const Args& args, std::FILE* out) {
  std::string request = verb;
  for (const std::string& arg : args) request += " " + arg;
  const sim::mcu::ControlAnswer answer = sim::mcu::SendControlRequest(request);
  for (const std::string& line : answer.lines) std::fprintf(out, "%s\n", line.c_str());
  if (!answer.ok) {
    std::fprintf(stderr, "unit-ctl: the microcontroller: %s\n", answer.text.c_str());
    return 1;
  }
  if (!answer.text.empty() && verb != "commands") std::fprintf(out, "%s\n", answer.text.c_str());
  return 0;
}

}  // namespace

int VerbFrame(const Args& args, std::FILE* out) {
  if (args.empty()) {
    std::fprintf(stderr, "usage: unit-ctl frame HEX...  (the record from its ModeCode on)\n");
    return 2;
  }
  return AskSimulator("frame", args, out);
}

int VerbMode(const Args& args, std::FILE* out) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: unit-ctl mode CODE\n");
    return 2;
  }
  return AskSimulator("mode", args, out);
}

int VerbSet(const Args& args, std::FILE* out) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: unit-ctl set NAME on|off  (delay-pages, bluetooth-tab, tenth-row)\n");
    return 2;
  }
  return AskSimulator("set", args, out);
}

int VerbVideo(const Args& args, std::FILE* out) {
  if (args.empty() || args.size() > 2) {
    std::fprintf(stderr, "usage: unit-ctl video camera|av1|av2|disc [vcd|dvd|pictures|files]|usb|sd|ipod|touch|mirror|off\n");
    return 2;
  }
  return AskSimulator("video", args, out);
}

// A steering-wheel key held in BlueTooth's frames: the music key N (1 next, 2 previous, 3 play or
// pause) or the call-key bits (1 hang up, 2 answer, 4 audio on the phone), for MS milliseconds.
int VerbWheel(const Args& args, std::FILE* out) {
  if (args.size() != 3 || (args[0] != "music" && args[0] != "call")) {
    std::fprintf(stderr, "usage: unit-ctl wheel music N MS | wheel call BITS MS\n");
    return 2;
  }
  return AskSimulator("wheel", args, out);
}

int VerbCommands(const Args& args, std::FILE* out) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: unit-ctl commands\n");
    return 2;
  }
  return AskSimulator("commands", args, out);
}

// The microcontroller starts a firmware transfer of the card's image, as it would after the upgrade
// menu's start command.
int VerbFirmware(const Args& args, std::FILE* out) {
  const bool target = !args.empty() && (args[0] == "mcu" || args[0] == "bt");
  if (!target || (args.size() != 1 && args.size() != 3)) {
    std::fprintf(stderr, "usage: unit-ctl firmware mcu|bt [repeat N|reorder N|ignore N]\n");
    return 2;
  }
  return AskSimulator("firmware", args, out);
}

}  // namespace ctl
