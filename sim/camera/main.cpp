// camera-sim: the video input of a unit behind "CIS1:". Started by the unit's boot with UNIT_ROOT
// set; ends on SIGTERM or SIGINT. `--camera DEVICE` shows a V4L2 camera as the camera's picture.
#include <signal.h>

#include <cstdio>
#include <string>

#include "platform/fs/unit_root.h"
#include "platform/kernel/debug_log.h"
#include "platform/kernel/error.h"
#include "platform/kernel/unit.h"
#include "sim/camera/camera_simulator.h"

int main(int argc, char** argv) {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Blocked before Start creates any thread, because new threads inherit the mask. Otherwise a
  // signal could end the process through another thread instead of reaching sigwait below.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  kernel::SetProgramName("camera-sim");
  std::string cameraDevice;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A trailing --camera without a device fails this test and ends in the usage message with exit
    // code 2.
    if (arg == "--camera" && i + 1 < argc) {
      cameraDevice = argv[++i];
    } else {
      std::fprintf(stderr, "camera-sim: unknown option %s; usage: camera-sim [--camera DEVICE]\n", arg.c_str());
      return 2;
    }
  }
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
  if (!cameraDevice.empty()) {
    // Uses the same request text as a control client, so the device is checked and reported in the
    // same way. It has to follow Start, which fills the endpoints and starts the video thread.
    const auto shown = simulator.Control("picture camera " + cameraDevice);
    if (!shown.ok) {
      std::fprintf(stderr, "camera-sim: --camera: %s\n", shown.text.c_str());
      simulator.Stop();
      return 1;
    }
  }
  int signal = 0;
  // A signal that came during startup is still pending here, so sigwait returns at once.
  sigwait(&stopSignals, &signal);
  simulator.Stop();
  return 0;
}
