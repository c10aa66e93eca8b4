#include "platform/win/unit_restart.h"
#include "tools/ctl/verbs.h"

namespace ctl {

int VerbRestart(const Args& args, std::FILE* out) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: unit-ctl restart\n");
    return 2;
  }
  // As the power switch: the boot ends every process and boots the unit again on the same root.
  win::RequestUnitRestart();
  std::fprintf(out, "restart requested\n");
  return 0;
}

}  // namespace ctl
