/*
 * Runs the simulator as a foreground process: it parses the options, blocks the stop signals,
 * attaches to the unit, starts the simulator and sleeps until a signal arrives. Bad arguments or a
 * missing unit root end it with 2, a failed attach or start with 1, and help or a normal stop with
 * 0.
 */
#include "sim/mcu/program.h"

#include <signal.h>

#include <cstdio>

#include "platform/fs/unit_root.h"
#include "platform/kernel/debug_log.h"
#include "platform/kernel/error.h"
#include "platform/kernel/unit.h"
#include "sim/mcu/program_options.h"
#include "sim/mcu/simulator.h"

namespace sim::mcu {

int RunProgram(std::span<const std::string> arguments) {
  std::string problem;
  const auto options = ParseProgramOptions(arguments, &problem);
  if (!options) {
    std::fprintf(stderr, "mcu-sim: %s\n%s", problem.c_str(), ProgramUsage().data());
    return 2;
  }
  if (options->help) {
    std::fputs(ProgramUsage().data(), stdout);
    return 0;
  }
  // The stop signals are taken by the wait below, in this thread alone: blocked before any thread starts.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Threads inherit this mask, so a stop signal stays pending for sigwait instead of killing the
  // process.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  kernel::SetProgramName("mcu-sim");
  if (fs::UnitRoot().empty()) {
    std::fprintf(stderr, "mcu-sim: no unit: UNIT_ROOT is not set\n");
    return 2;
  }
  if (!kernel::AttachUnit()) {
    std::fprintf(stderr, "mcu-sim: cannot attach to the unit in %s: error %u\n", fs::UnitRoot().c_str(),
                 kernel::LastError());
    return 1;
  }
  McuSimulator simulator;
  if (!simulator.Start(options->simulator, &problem)) {
    std::fprintf(stderr, "mcu-sim: %s\n", problem.c_str());
    return 1;
  }
  std::printf("mcu-sim: serving the microcontroller of the unit in %s\n", fs::UnitRoot().c_str());
  // Output to a pipe or file is buffered, so without the flush this line could stay unseen during
  // the wait.
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stopSignals, &signal);
  simulator.Stop();
  return 0;
}

}  // namespace sim::mcu
