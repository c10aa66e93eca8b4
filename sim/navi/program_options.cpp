/*
 * Turns option words into a ProgramOptions, or into an empty result with the problem told. The
 * arguments are first split into one flat word list, so it makes no difference how they were
 * grouped. One pass then reads each option and lets Values take the words after it, moving the
 * loop's own index on. The exit and the hang become scheduled requests for the control server,
 * while the other options set fields. The clash of two window options is checked after the pass,
 * whatever their order.
 */
#include "sim/navi/program_options.h"

#include "sim/navi/numbers.h"
#include "sim/navi/text_words.h"

namespace sim::navi {
namespace {

constexpr std::uint64_t kLargestMs = 0xFFFFFFFEu;  // below kernel::kInfinite

// The words of an option's values, one after the other.
class Values {
 public:
  // Keeps references to the caller's word list and loop index, so it must not outlive them; a word
  // taken here is skipped by the loop.
  Values(const std::vector<std::string>& words, std::size_t& at, std::string* problem)
      : words_(words), at_(at), problem_(problem) {}

  // Moves to the following word and reads it as a number. `what` completes both messages, as in
  // "--hang-after needs a time in ms". With `bytes` set, `largest` is not used, since
  // ParseByteCount has its own limit.
  std::optional<std::uint64_t> Next(const std::string& option, const char* what, bool bytes,
                                    std::uint64_t largest = kLargestMs) {
    if (at_ + 1 >= words_.size()) {
      *problem_ = option + " needs " + what;
      return std::nullopt;
    }
    // The word is taken even if it looks like an option: "--window-delay --no-window" fails as not
    // being a time.
    const std::string& word = words_[++at_];
    const auto value = bytes ? ParseByteCount(word) : ParseNumber(word, largest);
    if (!value) *problem_ = option + ": \"" + word + "\" is not " + what;
    return value;
  }

 private:
  const std::vector<std::string>& words_;
  std::size_t& at_;
  std::string* problem_;
};

}  // namespace

// RunProgram passes data() to fprintf and fputs, which read up to a terminating zero, so the view
// must cover a whole string literal.
std::string_view ProgramUsage() {
  return "usage: Navi.exe [--window-delay MS | --no-window] [--use-memory BYTES]\n"
         "                [--exit-after MS CODE] [--hang-after MS]\n"
         "  The navigation program's stand-in in the unit of UNIT_ROOT. Without arguments the\n"
         "  options are read from NAVI_STANDIN_OPTIONS.\n"
         "  --window-delay MS     make the window after MS ms of the unit clock\n"
         "  --no-window           never make a window\n"
         "  --use-memory BYTES    hold BYTES of memory from the start (K or M may follow)\n"
         "  --exit-after MS CODE  end with exit code CODE after MS ms\n"
         "  --hang-after MS       the window thread stops taking messages after MS ms\n"
         "  While it runs: requests \"memory BYTES\", \"hang\", \"exit CODE\" on the queue NAVI_STANDIN_CONTROL.\n";
}

std::optional<ProgramOptions> ParseProgramOptions(std::span<const std::string> arguments, std::string* problem) {
  std::vector<std::string> words;
  for (const std::string& argument : arguments) {
    for (std::string& word : SplitWords(argument)) words.push_back(std::move(word));
  }
  ProgramOptions options;
  // Kept apart from delayMs so that "--window-delay 0" counts as given too.
  bool delayGiven = false;
  for (std::size_t at = 0; at < words.size(); ++at) {
    // Stays bound to the option itself while Next moves `at`, so both messages name the option.
    const std::string& word = words[at];
    Values values(words, at, problem);
    if (word == "--help" || word == "-h") {
      // The pass goes on, so a bad word after --help still makes the parse fail.
      options.help = true;
    } else if (word == "--no-window") {
      options.window.makeWindow = false;
    } else if (word == "--window-delay") {
      const auto ms = values.Next(word, "a time in ms", false);
      if (!ms) return std::nullopt;
      options.window.delayMs = static_cast<std::uint32_t>(*ms);
      delayGiven = true;
    } else if (word == "--use-memory") {
      const auto bytes = values.Next(word, "a byte count", true);
      if (!bytes) return std::nullopt;
      options.memoryBytes = *bytes;
    } else if (word == "--exit-after") {
      // For "--exit-after 800 259" at index 0, the first Next moves `at` to 1 and the second to 2;
      // the loop then goes on at 3.
      const auto ms = values.Next(word, "a time in ms", false);
      if (!ms) return std::nullopt;
      // An exit code may use all 32 bits, so the limit is one above that of the times.
      const auto code = values.Next(word, "a 32-bit exit code", false, 0xFFFFFFFFu);
      if (!code) return std::nullopt;
      // Repeated exits or hangs are all kept, whereas a repeated --use-memory or --window-delay
      // overwrites the earlier value.
      options.scheduled.push_back({static_cast<std::uint32_t>(*ms), ExitRequest{static_cast<std::uint32_t>(*code)}});
    } else if (word == "--hang-after") {
      const auto ms = values.Next(word, "a time in ms", false);
      if (!ms) return std::nullopt;
      options.scheduled.push_back({static_cast<std::uint32_t>(*ms), HangRequest{}});
    } else {
      *problem = "unknown option \"" + word + "\"";
      return std::nullopt;
    }
  }
  if (delayGiven && !options.window.makeWindow) {
    *problem = "--window-delay and --no-window exclude each other";
    return std::nullopt;
  }
  return options;
}

}  // namespace sim::navi
