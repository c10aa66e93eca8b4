#pragma once
// The program mediaboard-sim: serves the media board of the unit of UNIT_ROOT in the foreground
// until SIGTERM or SIGINT. Options: --usb DIR and --sd DIR (the media; <root>/usb and <root>/sd
// unless told).
#include <span>
#include <string>

namespace sim::mediaboard {

int RunProgram(std::span<const std::string> arguments);

}  // namespace sim::mediaboard
