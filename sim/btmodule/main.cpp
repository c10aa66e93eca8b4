// bt-module-sim: serves the Bluetooth module of the unit of UNIT_ROOT on a pseudo-terminal until
// SIGTERM or SIGINT. Option: --baud N, the baud it listens at (115200).
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/devices/hex_bytes.h"
#include "platform/fs/unit_root.h"
#include "platform/kernel/debug_log.h"
#include "platform/kernel/error.h"
#include "platform/kernel/event.h"
#include "platform/kernel/unique_handle.h"
#include "platform/kernel/unit.h"
#include "sim/btmodule/simulator.h"

int main(int argc, char** argv) {
  sim::btmodule::SimulatorOptions options;
  // The boot passes a peer's options in one argument.
  std::string all;
  for (int i = 1; i < argc; ++i) all += std::string(all.empty() ? "" : " ") + argv[i];
  if (all.rfind("--baud ", 0) == 0) {
    const auto baud = devices::ParseNumber(all.substr(7), 10);
    if (!baud) {
      std::fprintf(stderr, "bt-module-sim: --baud takes a number\n");
      return 2;
    }
    options.listenBaud = *baud;
  } else if (!all.empty()) {
    std::fprintf(stderr, "usage: bt-module-sim [--baud N]\n");
    return 2;
  }
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  kernel::SetProgramName("bt-module-sim");
  if (fs::UnitRoot().empty() || !kernel::AttachUnit()) {
    std::fprintf(stderr, "bt-module-sim: no unit to attach to (UNIT_ROOT): error %u\n", kernel::LastError());
    return 1;
  }
  sim::btmodule::BtModuleSimulator simulator;
  std::string problem;
  if (!simulator.Start(options, &problem)) {
    std::fprintf(stderr, "bt-module-sim: %s\n", problem.c_str());
    return 1;
  }
  std::ofstream(sim::btmodule::PortPathFile()) << simulator.PortPath() << "\n";
  const kernel::UniqueHandle ready(
      kernel::CreateEvent(sim::btmodule::kReadyEventName, kernel::ResetMode::Manual, false));
  kernel::SetEvent(ready.get());
  std::printf("bt-module-sim: the module of the unit in %s on %s\n", fs::UnitRoot().c_str(),
              simulator.PortPath().c_str());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stopSignals, &signal);
  kernel::ResetEvent(ready.get());
  simulator.Stop();
  return 0;
}
