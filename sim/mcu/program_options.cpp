/*
 * Turns the argument list into ProgramOptions in two passes: SplitBlanks flattens the arguments
 * into words, then ParseProgramOptions walks them once from left to right. The first bad word ends
 * the walk through Bad, which fills the problem text and returns empty, so no partly read options
 * reach the caller.
 */
#include "sim/mcu/program_options.h"

#include <vector>

#include "platform/devices/hex_bytes.h"

namespace sim::mcu {
namespace {

// Blanks separate words wherever they stand: the single argument "--boot-byte 90" gives two words,
// and an empty or blank argument gives none.
std::vector<std::string> SplitBlanks(std::span<const std::string> arguments) {
  std::vector<std::string> words;
  for (const std::string& argument : arguments) {
    std::size_t at = 0;
    while (at < argument.size()) {
      const std::size_t start = argument.find_first_not_of(" \t", at);
      if (start == std::string::npos) break;
      const std::size_t end = argument.find_first_of(" \t", start);
      words.push_back(argument.substr(start, end - start));
      at = end == std::string::npos ? argument.size() : end;
    }
  }
  return words;
}

std::optional<std::uint8_t> ParseByte(std::string_view text) {
  const auto value = devices::ParseNumber(text, 10);
  if (!value || *value > 0xFF) return std::nullopt;
  return static_cast<std::uint8_t>(*value);
}

std::optional<ProgramOptions> Bad(std::string* problem, std::string text) {
  *problem = std::move(text);
  return std::nullopt;
}

}  // namespace

// The caller hands data() to C output functions, so the text must end in a zero byte, as a literal
// does.
std::string_view ProgramUsage() {
  return "usage: mcu-sim [--upgrade | --boot-byte N]\n"
         "  Serves the microcontroller of the unit of UNIT_ROOT until SIGTERM or SIGINT.\n"
         "  --upgrade      the boot record's byte 0 is 0x5A: the unit starts with an upgrade request\n"
         "  --boot-byte N  the boot record's byte 0 is N (0..255, 0x.. for hex)\n"
         "  Without either, byte 0 is the boot record's length minus one.\n";
}

std::optional<ProgramOptions> ParseProgramOptions(std::span<const std::string> arguments, std::string* problem) {
  ProgramOptions options;
  const std::vector<std::string> words = SplitBlanks(arguments);
  bool byteGiven = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    std::optional<std::uint8_t> byte0;
    if (word == "--help" || word == "-h") {
      // Help does not end the walk: a bad word after it still makes the whole parse fail.
      options.help = true;
      continue;
    }
    if (word == "--upgrade") {
      byte0 = kUpgradeRequest;
    } else if (word == "--boot-byte" || word.starts_with("--boot-byte=")) {
      std::string value;
      if (word == "--boot-byte") {
        if (i + 1 == words.size()) return Bad(problem, "--boot-byte needs a value");
        // Takes the next word as the value whatever it looks like, and moves i past it so that it
        // isn't read as an option.
        value = words[++i];
      } else {
        value = word.substr(std::string_view("--boot-byte=").size());
      }
      byte0 = ParseByte(value);
      if (!byte0) return Bad(problem, "--boot-byte: \"" + value + "\" is not a byte (0..255)");
    } else {
      return Bad(problem, "unknown option \"" + word + "\"");
    }
    // A second setting is refused even when it repeats the same value.
    if (byteGiven) return Bad(problem, "give the boot record's byte 0 once (--upgrade or --boot-byte)");
    byteGiven = true;
    options.simulator.bootByte0 = byte0;
  }
  return options;
}

}  // namespace sim::mcu
