#pragma once
// The program Navi.exe: the navigation program's stand-in, a process of the unit of UNIT_ROOT
// (options: program_options.h).
#include <span>
#include <string>

namespace sim::navi {

// The program's whole run; its exit code.
int RunProgram(std::span<const std::string> arguments);

}  // namespace sim::navi
