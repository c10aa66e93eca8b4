#pragma once
#include "sim/unit/boot_options.h"

namespace unitsim {

// Lays out and boots the unit, then runs it until a stop signal; returns the process exit code.
int RunUnit(const BootOptions& options);

}  // namespace unitsim
