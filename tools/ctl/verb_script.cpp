#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "tools/ctl/verbs.h"

namespace ctl {
namespace {

// "wait MS": the script's own verb, a pause between two steps.
int Wait(const Args& args) {
  unsigned long long ms = 0;
  if (args.size() != 1 || !ParseNumber(args[0], &ms)) {
    std::fprintf(stderr, "usage: wait MS\n");
    return 2;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return 0;
}

}  // namespace

// Runs the file's lines one after another as verbs of this command ("mode 0x20", "frame 10 ...",
// "tap 400 240", "wait 500"); '#' starts a remark. A word that begins with "$1" begins with the
// folder given after the file instead ("shot $1/home.png"). The first step that fails ends the
// script with its line number.
int VerbScript(const Args& args, std::FILE* out) {
  if (args.empty() || args.size() > 2) {
    std::fprintf(stderr, "usage: unit-ctl script FILE [FOLDER]  (FOLDER stands for $1 in the file)\n");
    return 2;
  }
  const std::string folder = args.size() == 2 ? args[1] : ".";
  std::ifstream file(args[0]);
  if (!file) {
    std::fprintf(stderr, "unit-ctl: cannot read %s\n", args[0].c_str());
    return 1;
  }
  int number = 0;
  for (std::string line; std::getline(file, line);) {
    ++number;
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb)) continue;
    Args verbArgs;
    for (std::string word; words >> word;) verbArgs.push_back(word.starts_with("$1") ? folder + word.substr(2) : word);
    const int status = verb == "wait" ? Wait(verbArgs) : verb == "script" ? 2 : RunVerb(verb, verbArgs, out);
    if (status != 0) {
      std::fprintf(stderr, "unit-ctl: %s:%d: %s failed\n", args[0].c_str(), number, verb.c_str());
      return status;
    }
  }
  return 0;
}

}  // namespace ctl
