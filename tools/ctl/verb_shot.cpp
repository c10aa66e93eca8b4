/*
 * Saves the unit screen to the named file and prints that name once it is written; a failed save
 * returns 1.
 */
#include "tools/ctl/screenshot.h"
#include "tools/ctl/verbs.h"

namespace ctl {

int VerbShot(const Args& args, std::FILE* out) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: unit-ctl shot FILE.png\n");
    return 2;
  }
  if (!SaveScreenshot(args[0])) {
    std::fprintf(stderr, "unit-ctl: cannot write %s\n", args[0].c_str());
    return 1;
  }
  std::fprintf(out, "%s\n", args[0].c_str());
  return 0;
}

}  // namespace ctl
