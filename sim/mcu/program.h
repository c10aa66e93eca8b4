#pragma once
// The program mcu-sim: serves the microcontroller of the unit of UNIT_ROOT in the foreground until
// SIGTERM or SIGINT (options: program_options.h).
#include <span>
#include <string>

namespace sim::mcu {

// The program's whole run; its exit code.
int RunProgram(std::span<const std::string> arguments);

}  // namespace sim::mcu
