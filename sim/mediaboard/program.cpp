/*
 * Runs the simulator from start to stop: it reads the options, blocks the stop signals, attaches
 * to the unit, starts the board and then sleeps until a signal asks it to end. The result is 2 for
 * a wrong command line or an unset unit root, 1 when attaching or starting fails, and 0 after a
 * normal stop.
 */
#include "sim/mediaboard/program.h"

#include <signal.h>

#include <cstdio>

#include "platform/fs/unit_root.h"
#include "platform/kernel/debug_log.h"
#include "platform/kernel/error.h"
#include "platform/kernel/unit.h"
#include "sim/mediaboard/board_simulator.h"

namespace sim::mediaboard {

int RunProgram(std::span<const std::string> arguments) {
  BoardOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // An option given last, without its value, falls through to the usage message.
    const bool hasValue = i + 1 < arguments.size();
    if (arguments[i] == "--usb" && hasValue) {
      options.usbFolder = arguments[++i];
    } else if (arguments[i] == "--sd" && hasValue) {
      options.sdFolder = arguments[++i];
    } else {
      std::fprintf(stderr, "mediaboard-sim: unknown option %s\nusage: mediaboard-sim [--usb DIR] [--sd DIR]\n",
                   arguments[i].c_str());
      return 2;
    }
  }
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Threads inherit the signal mask of the one that creates them, so this comes before the board
  // starts; otherwise a signal could end the process on another thread instead of waiting for
  // sigwait below.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  kernel::SetProgramName("mediaboard-sim");
  if (fs::UnitRoot().empty()) {
    std::fprintf(stderr, "mediaboard-sim: no unit: UNIT_ROOT is not set\n");
    return 2;
  }
  // The defaults need the unit root, so they are filled in only after it is known to be set.
  if (options.usbFolder.empty()) options.usbFolder = fs::UnitRoot() + "/usb";
  if (options.sdFolder.empty()) options.sdFolder = fs::UnitRoot() + "/sd";
  if (!kernel::AttachUnit()) {
    std::fprintf(stderr, "mediaboard-sim: cannot attach to the unit in %s: error %u\n", fs::UnitRoot().c_str(),
                 kernel::LastError());
    return 1;
  }
  BoardSimulator board;
  std::string problem;
  if (!board.Start(options, &problem)) {
    std::fprintf(stderr, "mediaboard-sim: %s\n", problem.c_str());
    return 1;
  }
  std::printf("mediaboard-sim: serving the media board of the unit in %s\n", fs::UnitRoot().c_str());
  // Output to a pipe or file is buffered, so without the flush a process waiting for this line
  // would not see it while the board runs.
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stopSignals, &signal);
  board.Stop();
  return 0;
}

}  // namespace sim::mediaboard
