#pragma once
#include "tools/ctl/verb.h"

// The verbs of the control command, one file each.
namespace ctl {

int VerbLog(const Args& args, std::FILE* out);     // log [-f]: the unit log, followed with -f
int VerbMemory(const Args& args, std::FILE* out);  // memory BYTES: memory the unit counts as in use

}  // namespace ctl
