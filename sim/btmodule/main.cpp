// bt-module-sim: serves the Bluetooth module of the unit of UNIT_ROOT, and the phones behind it, on
// a pseudo-terminal until SIGTERM or SIGINT. Options: --baud N, the baud it listens at (115200);
// --phonebook N, the phonebook's entries (12); --call-delay MS, after which an outgoing call is
// answered (3000; 0: only by a control request); --no-paired-phone, no phone paired at start.
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/devices/hex_bytes.h"
#include "platform/fs/unit_root.h"
#include "platform/kernel/debug_log.h"
#include "platform/kernel/error.h"
#include "platform/kernel/event.h"
#include "platform/kernel/unique_handle.h"
#include "platform/kernel/unit.h"
#include "sim/btmodule/simulator.h"

namespace {

// The options, also when the boot passes them in one argument.
bool ReadOptions(int argc, char** argv, sim::btmodule::SimulatorOptions* options) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    std::istringstream in(argv[i]);
    for (std::string word; in >> word;) words.push_back(word);
  }
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "--no-paired-phone") {
      options->phone.pairedPhone = false;
      continue;
    }
    const auto value = i + 1 < words.size() ? devices::ParseNumber(words[i + 1], 10) : std::nullopt;
    if (!value) return false;
    if (words[i] == "--baud") {
      options->listenBaud = *value;
    } else if (words[i] == "--phonebook") {
      options->phone.phonebookEntries = *value;
    } else if (words[i] == "--call-delay") {
      options->phone.callDelayMs = *value;
    } else {
      return false;
    }
    ++i;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  sim::btmodule::SimulatorOptions options;
  if (!ReadOptions(argc, argv, &options)) {
    std::fprintf(stderr, "usage: bt-module-sim [--baud N] [--phonebook N] [--call-delay MS] [--no-paired-phone]\n");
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
