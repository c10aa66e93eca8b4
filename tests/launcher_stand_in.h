#pragma once
// The test in the launcher's place, doing what the launcher does with the launcher's own
// operations: its start-up as far as the programs meet it (the shared memory, the image maps, the
// events, the microcontroller link), the start of each program with its handshake, and on every
// frame the switch to the program that owns the ModeCode (the ModeNotice, the hide of the program
// in front, the switch notice and the show) or, for the program in front, only its event. The
// programs are the ones the build made, installed in "\NandStore\VRN\" of the unit.
#include <filesystem>
#include <optional>
#include <string>

#include "corvane/app_slot.h"
#include "corvane/app_windows.h"
#include "corvane/comm_map_file.h"
#include "corvane/image_maps.h"
#include "corvane/launcher_devices.h"
#include "corvane/launcher_events.h"
#include "corvane/launcher_shared.h"
#include "corvane/mailboxes.h"
#include "corvane/programs/app_start.h"
#include "corvane/system_config.h"
#include "framework/comm_map_layout.h"
#include "platform/kernel/event.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/shared_objects.h"

namespace unit_testing {

struct BuiltProgram {
  ProgramIndex index;
  const char* image;  // its file in "\NandStore\VRN\"
  const char* built;  // where the build made it
};

inline constexpr BuiltProgram kBuiltPrograms[] = {
    {PROGRAM_SETTING, "Setting.exe", SETTING_EXE},
    {PROGRAM_TUNER, "Tuner.exe", TUNER_EXE},
    {PROGRAM_BLUETOOTH, "BlueTooth.exe", BLUETOOTH_EXE},
    {PROGRAM_MOVIX, "Movix.exe", MOVIX_EXE},
    {PROGRAM_DEMO, "Demo.exe", DEMO_EXE},
};

// Links the built programs into the unit's program folder.
inline bool InstallPrograms(const std::string& root) {
  const std::filesystem::path folder = std::filesystem::path(root) / "NandStore" / "VRN";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  for (const BuiltProgram& program : kBuiltPrograms) {
    std::filesystem::create_symlink(program.built, folder / program.image, error);
    if (error) return false;
  }
  return true;
}

class LauncherStandIn {
 public:
  // The launcher's start-up as far as the programs meet it; false when any of it cannot be made. The
  // microcontroller simulator runs already (it made the frame event of the boot argument area).
  bool Boot() {
    ResetLauncherShared();
    if (OpenCommMapFile() != CommMapOpen::Mapped) return false;
    LoadSystemConfig();
    Launcher().SyncEvent = DD_CreateSynEvent();
    Launcher().Objects.DrawingMutex = G2D_CreateMutex();
    if (OpenImageMaps() != 1 || MapBspArgs() != 1) return false;
    CreateLauncherEvents();
    OpenLauncherDevices();
    return true;
  }

  // Created suspended with the image map's address, resumed, "InitOK" awaited, its window found,
  // parked and disabled, its event opened: 1 when the program is ready.
  static int StartProgram(ProgramIndex program) { return StartApp(program); }

  // The link's start: from now on the simulator delivers frames, the main menu's first.
  static void StartFrames() { StartMcuFrames(); }

  // Waits for the next frame at most timeoutMs and handles it; its ModeCode, or none when no frame
  // came. A ModeCode of a program that was not started changes nothing.
  std::optional<ModeCode> TakeFrame(std::uint32_t timeoutMs) {
    const kernel::Handle frameEvent = Launcher().Objects.WaitObjects[WAIT_MCU_FRAME];
    if (kernel::WaitForObject(frameEvent, timeoutMs) != kernel::kWaitObject0) return std::nullopt;
    const ModeCode code = Launcher().CommMap->McuState.ModeCode;
    const ProgramIndex program = ProgramOfModeCode(code);
    const AppSlot* slot = SlotOf(program);
    if (slot && AppSlotCanAnswer(*slot)) {
      if (program == front_) {
        kernel::SetEvent(slot->Event);
      } else {
        SwitchTo(program, code);
      }
    }
    previous_ = code;
    return code;
  }

  ProgramIndex front() const { return front_; }
  // Whether every hide so far was answered.
  bool hidesAnswered() const { return hidesAnswered_; }

 private:
  void SwitchTo(ProgramIndex program, ModeCode code) {
    const kernel::Handle drawing = Launcher().Objects.DrawingMutex;
    kernel::WaitForObject(drawing, kernel::kInfinite);
    PostModeNotice(program, code, previous_);
    kernel::ReleaseMutex(drawing);
    if (front_ != PROGRAM_NONE) {
      hidesAnswered_ = SendHideToApp(front_) == 1 && hidesAnswered_;
      SetAppNotTopmost(front_);
    }
    PostSwitchNotice(program, code);
    ShowAppAndSignal(program);
    front_ = program;
  }

  ProgramIndex front_ = PROGRAM_NONE;
  ModeCode previous_ = 0;
  bool hidesAnswered_ = true;
};

}  // namespace unit_testing
