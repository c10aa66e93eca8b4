#pragma once
// The launcher's inputs from outside it, read from any bytes as a run of records on a launcher with
// no programs started: each record is a kind byte and the bytes of one input of that kind (a record
// that runs past the end takes what is left, the rest zero):
//   0  a LauncherCommand (132 bytes), executed as a program's command
//   1  a "BLUETOOTH_QUEUE_NAME" message (132 bytes)
//   2  a saved configuration: a length byte pair (little-endian) and that many bytes, handed over
//      with DD_SaveSystemConfig and taken with TakeSavedSystemConfig
//   3  "\NandStore\SysData.dat": a length byte pair and the file's bytes, loaded with LoadSystemConfig
//   4  a frame: a length byte and that many bytes of the McuStateRecord from byte 0, then the frame
//      branch's rules on it (source type, flags, display level, LCD, the 0x12 rewrites, the upgrade
//      override, the video channel, the status and display-level codes) and its route
//   5  the upgrade override on or off (one byte), as a run for an upgrade sets it
// Shared by the fuzz target and the test that replays its inputs; both set up the launcher with
// SetUpLauncher and keep a StandInMovix while they read.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <thread>
#include <vector>

#include "corvane/comm_map_file.h"
#include "corvane/config/launcher_commands.h"
#include "corvane/config/saved_config.h"
#include "corvane/frame_rules/av_rules.h"
#include "corvane/frame_rules/display_rules.h"
#include "corvane/frame_rules/status_rules.h"
#include "corvane/image_maps.h"
#include "corvane/launcher_events.h"
#include "corvane/launcher_shared.h"
#include "corvane/mode_dispatch.h"
#include "corvane/system_config.h"
#include "framework/control_block.h"
#include "platform/fs/unit_root.h"
#include "platform/kernel/event.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/launcher_channel.h"
#include "platform/pixbase/shared_objects.h"

namespace corvane_fuzz {

// The launcher's shared state as its start-up makes it, before any program starts; false when the
// unit's objects cannot be made. The unit (its root with "NandStore") is the caller's.
inline bool SetUpLauncher() {
  std::filesystem::create_directories(fs::UnitRoot() + "/NandStore");
  ResetLauncherShared();
  if (OpenCommMapFile() != CommMapOpen::Mapped || OpenImageMaps() != 1) return false;
  Launcher().Objects.DrawingMutex = G2D_CreateMutex();
  Launcher().SyncEvent = DD_CreateSynEvent();
  CreateLauncherEvents();
  return true;
}

// Movix's part in the audio/video commands, which the launcher waits for: it takes each command at
// once and answers it, so that the rules that stop the video or change its channel do not wait out
// their bound for a Movix that never started.
class StandInMovix {
 public:
  StandInMovix()
      : event_(kernel::CreateEvent(u"FuzzStandInMovix", kernel::ResetMode::Auto, false)),
        stop_(kernel::CreateEvent({}, kernel::ResetMode::Manual, false)) {
    AppSlot& slot = *SlotOf(PROGRAM_MOVIX);
    slot.Event = event_;
    slot.Ready = 1;
    thread_ = std::thread([this] {
      const kernel::Handle handles[] = {event_, stop_};
      while (kernel::WaitForAny(handles, kernel::kInfinite) == kernel::kWaitObject0) {
        AppCommandBlock taken{};
        if (TakeAppCommandBlock(*Launcher().CommMap, PROGRAM_MOVIX, &taken)) kernel::SetEvent(Launcher().SyncEvent);
      }
    });
  }
  ~StandInMovix() {
    kernel::SetEvent(stop_);
    thread_.join();
    kernel::CloseHandle(stop_);
  }
  StandInMovix(const StandInMovix&) = delete;
  StandInMovix& operator=(const StandInMovix&) = delete;

 private:
  kernel::Handle event_;
  kernel::Handle stop_;
  std::thread thread_;
};

class InputReader {
 public:
  explicit InputReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool AtEnd() const { return at_ >= bytes_.size(); }
  std::uint8_t Byte() { return AtEnd() ? 0 : bytes_[at_++]; }
  std::size_t Length16() {
    const std::size_t low = Byte();
    return low | std::size_t{Byte()} << 8;
  }
  // `count` bytes into `out`, zero past the input's end.
  void Copy(void* out, std::size_t count) {
    const std::size_t have = std::min(count, bytes_.size() - std::min(at_, bytes_.size()));
    if (count) std::memset(out, 0, count);
    if (have) std::memcpy(out, bytes_.data() + at_, have);
    at_ += have;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

inline bool IsMovixChannelCode(ModeCode code) { return code == 0xE0 || code == 0xE1 || (code >= 0xE3 && code <= 0xE7); }

inline void ApplyFrameRules() {
  ModeCode code = Launcher().CommMap->McuState[1];
  ApplySourceTypeRule();
  ApplyNaviStartedRule(code);
  SendUpgradeQueryOnce(code);
  code = ApplyDisplayAndMediaRules(code);
  code = ApplyUpgradeOverride(code);
  StopAvOnLeavingVideo(code);
  if (IsMovixChannelCode(code)) ApplyMovixChannelRule(code);
  if (code == MODE_STATUS) ApplyStatusFlags();
  if (code == 0x17) ApplyDisplayLevelCode();
  RouteOfModeCode(code);
  Launcher().State.PreviousModeCode = code;
}

inline void ReadLauncherInputs(std::span<const std::uint8_t> bytes) {
  Launcher().MasterConfig = SystemConfig{};
  Launcher().State = LauncherState{};
  std::filesystem::remove(fs::UnitRoot() + "/NandStore/SysData.dat");
  InputReader input(bytes);
  for (int record = 0; record < 64 && !input.AtEnd(); ++record) {
    const std::uint8_t kind = input.Byte() % 6;
    switch (kind) {
      case 0:
      case 1: {
        LauncherCommand command;
        input.Copy(&command, sizeof command);
        kind == 1 ? ExecuteBtQueueMessage(command) : ExecuteLauncherCommand(command);
        break;
      }
      case 2: {
        std::uint8_t image[sizeof(SystemConfig)];
        const std::size_t length = std::min(input.Length16(), sizeof image);
        input.Copy(image, length);
        if (DD_SaveSystemConfig(image, length)) TakeSavedSystemConfig();
        break;
      }
      case 3: {
        std::vector<char> file(input.Length16());
        input.Copy(file.data(), file.size());
        std::ofstream(fs::UnitRoot() + "/NandStore/SysData.dat", std::ios::binary | std::ios::trunc)
            .write(file.data(), static_cast<std::streamsize>(file.size()));
        LoadSystemConfig();
        break;
      }
      case 4: {
        McuStateRecord& record = Launcher().CommMap->McuState;
        record = {};
        input.Copy(&record, std::min<std::size_t>(input.Byte(), sizeof record));
        ApplyFrameRules();
        break;
      }
      case 5:
        Launcher().State.UpgradeOverride = input.Byte() & 1;
        break;
    }
  }
}

}  // namespace corvane_fuzz
