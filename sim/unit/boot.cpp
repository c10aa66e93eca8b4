#include "sim/unit/boot.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/devices/serial_port.h"
#include "platform/fs/card.h"
#include "platform/fs/file_set.h"
#include "platform/fs/registry.h"
#include "platform/fs/unit_root.h"
#include "platform/fs/utf.h"
#include "platform/kernel/error.h"
#include "platform/kernel/event.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/process.h"
#include "platform/kernel/unit.h"
#include "platform/kernel/wait.h"
#include "platform/win/unit_restart.h"
#include "sim/btmodule/control_client.h"
#include "sim/camera/v4l2_camera.h"
#include "sim/mcu/control_client.h"
#include "platform/devices/media_board_client.h"
#include "sim/unit/layout.h"
#include "sim/unit/peers.h"
#include "sim/unit/platform_objects.h"
#include "sim/unit/stop_signal.h"

namespace unitsim {
namespace {

// The registry keys the unit's drivers own, there from the first boot on.
void CreateDriverRegistryKeys() {
  if (!fs::RegistryKey::Create(u"HARDWARE\\DEVICEMAP\\TOUCH")) {
    std::fprintf(stderr, "unit: cannot create the touch driver's registry key\n");
  }
}

// Names the host device behind "COM3:" in the unit setting the port's driver reads.
void NameSerialPort(const std::string& hostDevice) {
  auto key = fs::RegistryKey::Create(devices::kSerialPortKey);
  if (!key || key->WriteString(devices::kSerialPortHostDevice, fs::ToUtf16(hostDevice)) != fs::RegResult::Ok) {
    std::fprintf(stderr, "unit: cannot name the serial port's device %s\n", hostDevice.c_str());
    return;
  }
  std::printf("unit: \"COM3:\" is %s\n", hostDevice.c_str());
}

// Waits for the module simulator's pseudo-terminal and names it as the port's device.
void NameSimulatedModulePort() {
  std::string path;
  if (sim::btmodule::WaitForSimulator(5000)) std::getline(std::ifstream(sim::btmodule::PortPathFile()), path);
  if (path.empty()) {
    std::fprintf(stderr, "unit: the Bluetooth module simulator did not come up\n");
    return;
  }
  NameSerialPort(path);
}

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

// Boots the unit's platform and its first program (the updater in an update boot); false when the
// platform cannot be made.
bool BootOnce(const BootOptions& options, std::optional<std::uint32_t> updateBootMode) {
  if (!kernel::BootUnit() || !kernel::RunKeeper()) {
    std::fprintf(stderr, "unit: cannot boot the unit in %s: error %u\n", options.root.c_str(), kernel::LastError());
    return false;
  }
  const kernel::Handle frameEvent = CreatePlatformObjects(updateBootMode.value_or(0));
  if (frameEvent == kernel::kNoHandle) {
    std::fprintf(stderr, "unit: cannot create the boot argument area: error %u\n", kernel::LastError());
    return false;
  }
  std::printf("unit: boot argument area with the frame event 0x%08x, storage card %s\n", frameEvent,
              fs::CardInserted() ? "inserted" : "removed");
  const bool realModule = !options.btPort.empty();
  if (realModule) NameSerialPort(options.btPort);
  std::vector<Peer> peers = PeersToStart(options.buildDir, !options.headless, !realModule);
  for (Peer& peer : peers) {
    // The simulator's own option: its boot record's byte 0 is 0x5A, the unit's upgrade request.
    if (peer.name == kMicrocontroller && options.upgradeMenu) peer.arguments.push_back("--upgrade");
    // The camera simulator shows the desktop's camera as the camera's picture.
    if (peer.name == kCamera && !options.cameraDevice.empty()) {
      peer.arguments.push_back("--camera");
      peer.arguments.push_back(options.cameraDevice);
    }
  }
  for (const std::string& peer : StartPeers(options.buildDir, peers)) {
    std::printf("unit: started the %s\n", peer.c_str());
    // The programs open "IRC1:" as they start: the microcontroller must be listening first.
    if (peer == kMicrocontroller && !sim::mcu::WaitForSimulator(5000)) {
      std::fprintf(stderr, "unit: the microcontroller simulator did not come up\n");
    }
    // BlueTooth opens "COM3:" as it starts: the module's pseudo-terminal must exist first.
    if (peer == kBtModule) NameSimulatedModulePort();
    // The launcher connects "HSP1:" to the media board as it starts.
    if (peer == kMediaBoard && !devices::WaitForBoard(5000)) {
      std::fprintf(stderr, "unit: the media board simulator did not come up\n");
    }
  }
  // An install that a power cut interrupted is finished before any program reads the folders.
  if (!fs::FinishPendingFileSet()) std::fprintf(stderr, "unit: an interrupted install could not be finished\n");
  const std::string program = updateBootMode ? kUpdaterPath : options.program;
  if (StartFirstProgram(program)) {
    std::printf("unit: started %s\n", program.c_str());
  } else {
    std::printf("unit: no program at %s yet (error %u); the platform runs without it\n", program.c_str(),
                kernel::LastError());
  }
  std::fflush(stdout);
  return true;
}

}  // namespace

int RunUnit(const BootOptions& options) {
  std::string error;
  // A camera that cannot stream ends the boot before anything is laid out.
  if (!options.cameraDevice.empty() && !sim::camera::V4l2Camera::Open(options.cameraDevice, &error)) {
    std::fprintf(stderr, "unit: --camera: %s\n", error.c_str());
    return 1;
  }
  LayoutOptions layout{options.root, options.buildDir, options.fresh};
  if (!LayOutUnitRoot(layout, &error)) {
    std::fprintf(stderr, "unit: %s\n", error.c_str());
    return 1;
  }
  fs::SetUnitRoot(options.root);
  setenv("UNIT_ROOT", options.root.c_str(), 1);
  CatchStopSignals();
  fs::SetCardInserted(options.cardInserted);
  CreateDriverRegistryKeys();
  std::printf("unit: root %s; the log is %s/unit.log; Ctrl-C stops the unit\n", options.root.c_str(),
              options.root.c_str());

  // A program's restart request ends every process of the unit and boots it again on the same
  // root, keeping what the unit stored.
  std::optional<std::uint32_t> updateBootMode = options.updateBootMode;
  for (;;) {
    if (!BootOnce(options, updateBootMode)) {
      kernel::ShutdownUnit();
      return 1;
    }
    // The watch ends before the unit goes away: its wait lies in the unit's table.
    const kernel::Handle restart = win::UnitRestartRequestEvent();
    const kernel::Handle endWatch = kernel::CreateEvent(u"", kernel::ResetMode::Manual, false);
    std::thread watch([restart, endWatch] {
      const kernel::Handle objects[] = {restart, endWatch};
      if (kernel::WaitForAny(objects, kernel::kInfinite) == kernel::kWaitObject0) NoteRestartRequest();
    });
    const int why = WaitForStopSignal();
    kernel::SetEvent(endWatch);
    watch.join();
    // A restart boots the launcher unless the request asks for an update boot.
    updateBootMode = why == kRestartRequested ? win::RequestedUpdateBootMode() : std::nullopt;
    kernel::ShutdownUnit();
    if (why != kRestartRequested) break;
    if (options.testBoot) {
      std::printf("unit: restart requested; a unit booted for a test stops here\n");
      return 3;
    }
    if (updateBootMode) {
      std::printf("unit: restart requested into an update (BOOTMODE 0x%08x); booting again\n", *updateBootMode);
    } else {
      std::printf("unit: restart requested; booting again\n");
    }
  }
  std::printf("unit: stopped\n");
  return 0;
}

}  // namespace unitsim
