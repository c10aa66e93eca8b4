#include "sim/unit/boot.h"

#include <cstdio>
#include <cstdlib>

#include "platform/fs/card.h"
#include "platform/fs/unit_root.h"
#include "platform/fs/utf.h"
#include "platform/kernel/error.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/process.h"
#include "platform/kernel/unit.h"
#include "sim/unit/layout.h"
#include "sim/unit/peers.h"
#include "sim/unit/platform_objects.h"
#include "sim/unit/stop_signal.h"

namespace unitsim {
namespace {

// Starts the first program suspended and resumes it, as the platform starts the launcher.
bool StartFirstProgram(const std::string& unitPath) {
  kernel::StartOptions options;
  kernel::ProcessInfo info;
  if (!kernel::StartProcess(fs::ToUtf16(unitPath), u"", options, &info)) return false;
  const bool resumed = kernel::ResumeThread(info.thread) != kernel::kResumeFailed;
  kernel::CloseHandle(info.thread);
  kernel::CloseHandle(info.process);
  return resumed;
}

}  // namespace

int RunUnit(const BootOptions& options) {
  std::string error;
  LayoutOptions layout{options.root, options.buildDir, options.fresh};
  if (!LayOutUnitRoot(layout, &error)) {
    std::fprintf(stderr, "unit: %s\n", error.c_str());
    return 1;
  }
  fs::SetUnitRoot(options.root);
  setenv("UNIT_ROOT", options.root.c_str(), 1);
  CatchStopSignals();

  if (!kernel::BootUnit() || !kernel::RunKeeper()) {
    std::fprintf(stderr, "unit: cannot boot the unit in %s: error %u\n", options.root.c_str(), kernel::LastError());
    return 1;
  }
  fs::SetCardInserted(options.cardInserted);
  const kernel::Handle frameEvent = CreatePlatformObjects(0);
  if (frameEvent == kernel::kNoHandle) {
    std::fprintf(stderr, "unit: cannot create the boot argument area: error %u\n", kernel::LastError());
    kernel::ShutdownUnit();
    return 1;
  }

  std::printf("unit: root %s\n", options.root.c_str());
  std::printf("unit: boot argument area with the frame event 0x%08x, storage card %s\n", frameEvent,
              options.cardInserted ? "inserted" : "removed");
  for (const std::string& peer : StartPeers(options.buildDir, PeersToStart(options.buildDir, !options.headless))) {
    std::printf("unit: started the %s\n", peer.c_str());
  }
  if (StartFirstProgram(options.program)) {
    std::printf("unit: started %s\n", options.program.c_str());
  } else {
    std::printf("unit: no program at %s yet (error %u); the platform runs without it\n", options.program.c_str(),
                kernel::LastError());
  }
  std::printf("unit: running; the log is %s/unit.log; Ctrl-C stops the unit\n", options.root.c_str());
  std::fflush(stdout);

  WaitForStopSignal();
  std::printf("unit: stopping\n");
  kernel::ShutdownUnit();
  return 0;
}

}  // namespace unitsim
