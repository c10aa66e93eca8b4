// camera-sim: the video input of a unit behind "CIS1:". Started by the unit's boot with UNIT_ROOT
// set; ends on SIGTERM or SIGINT.
#include <signal.h>

#include <cstdio>
#include <string>

#include "platform/fs/unit_root.h"
#include "platform/kernel/debug_log.h"
#include "platform/kernel/error.h"
#include "platform/kernel/unit.h"
#include "sim/camera/camera_simulator.h"

int main() {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  kernel::SetProgramName("camera-sim");
  if (fs::UnitRoot().empty()) {
    std::fprintf(stderr, "camera-sim: no unit: UNIT_ROOT is not set\n");
    return 2;
  }
  if (!kernel::AttachUnit()) {
    std::fprintf(stderr, "camera-sim: cannot attach to the unit in %s: error %u\n", fs::UnitRoot().c_str(),
                 kernel::LastError());
    return 1;
  }
  sim::camera::CameraSimulator simulator;
  std::string problem;
  if (!simulator.Start(&problem)) {
    std::fprintf(stderr, "camera-sim: %s\n", problem.c_str());
    return 1;
  }
  int signal = 0;
  sigwait(&stopSignals, &signal);
  simulator.Stop();
  return 0;
}
