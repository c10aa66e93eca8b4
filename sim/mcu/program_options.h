#pragma once
// The options of the program mcu-sim.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sim/mcu/simulator.h"

namespace sim::mcu {

// The program's simulator: its clock runs, as a unit's microcontroller sends its state every second.
inline SimulatorOptions ProgramSimulatorOptions() {
  SimulatorOptions options;
  options.clockRuns = true;
  return options;
}

struct ProgramOptions {
  SimulatorOptions simulator = ProgramSimulatorOptions();
  bool help = false;
};

// Reads the program's arguments. An argument may hold several options separated by blanks, as the
// unit's boot passes a peer's options in one argument. Empty with `problem` told for a bad one.
std::optional<ProgramOptions> ParseProgramOptions(std::span<const std::string> arguments, std::string* problem);

std::string_view ProgramUsage();

}  // namespace sim::mcu
