#pragma once
// The options of the stand-in Navi.exe. The launcher starts it with none; a test or a developer
// may pass them, several in one argument separated by blanks, as the unit passes one argument, or,
// for a start without a command line (the launcher's), in the environment variable
// NAVI_STANDIN_OPTIONS:
//   --window-delay MS     make the window only after MS milliseconds of the unit clock
//   --no-window           never make a window
//   --use-memory BYTES    hold BYTES of memory from the start (K or M may follow)
//   --exit-after MS CODE  end with exit code CODE after MS milliseconds
//   --hang-after MS       let the window thread hang after MS milliseconds
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/navi/control_server.h"
#include "sim/navi/navi_window.h"

namespace sim::navi {

inline constexpr const char* kOptionsVariable = "NAVI_STANDIN_OPTIONS";

struct ProgramOptions {
  WindowPlan window;
  std::uint64_t memoryBytes = 0;
  std::vector<ScheduledRequest> scheduled;  // the exit and the hang, in the order given
  bool help = false;
};

// Empty with `problem` told for a bad command line.
std::optional<ProgramOptions> ParseProgramOptions(std::span<const std::string> arguments, std::string* problem);

std::string_view ProgramUsage();

}  // namespace sim::navi
