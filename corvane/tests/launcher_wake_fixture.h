#pragma once
// The launcher's frame branch and its other wakes run in the test's process on a fresh unit with the
// microcontroller simulator serving "IRC1:": the test writes a frame into "CommMapFile" and calls
// the handler, then reads what the launcher wrote (+0x800, +0xA00, +0xC00, the rewritten record),
// what the display driver and the microcontroller were told, and the files.
#include <initializer_list>
#include <utility>

#include "corvane/comm_map_file.h"
#include "corvane/image_maps.h"
#include "corvane/launcher_devices.h"
#include "corvane/launcher_events.h"
#include "corvane/mcu_frame.h"
#include "corvane/skin/skin_packs.h"
#include "corvane/system_config.h"
#include "corvane/tests/boot_fixture.h"
#include "platform/kernel/event.h"
#include "platform/pixbase/display_state.h"
#include "platform/pixbase/shared_objects.h"
#include "platform/win/platform_calls.h"

namespace corvane_testing {

using FrameBytes = std::initializer_list<std::pair<std::size_t, std::uint8_t>>;

class LauncherWakeTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    StartSimulator();
    ASSERT_EQ(OpenCommMapFile(), CommMapOpen::Mapped);
    ASSERT_EQ(OpenImageMaps(), 1);
    Launcher().Objects.DrawingMutex = G2D_CreateMutex();
    Launcher().SyncEvent = DD_CreateSynEvent();
    CreateLauncherEvents();
    LoadSystemConfig();
    LoadSkinPacks();
    OpenLauncherDevices();
  }

  static CommMapFile& Map() { return *Launcher().CommMap; }
  static SystemConfig& Master() { return Launcher().MasterConfig; }

  // A frame of `code` with the given bytes (the others zero) handled by the launcher.
  static void Frame(ModeCode code, FrameBytes bytes = {}) {
    McuStateRecord& record = Map().McuState;
    record = {};
    record.LengthMinusOne = 0xFF;
    record.ModeCode = code;
    for (const auto& [at, value] : bytes) record[at] = value;
    OnMcuFrame();
  }

  // The commands the simulator has received since the test began, after a short settle (the link
  // delivers them from another thread).
  std::vector<Bytes> McuCommandsNow() {
    simulator_.WaitForCommands(commandsSeen_ + 1, 200);
    const std::vector<Bytes> all = CommandBytes();
    return std::vector<Bytes>(all.begin() + static_cast<std::ptrdiff_t>(std::min(commandsSeen_, all.size())), all.end());
  }
  void ForgetMcuCommands() { commandsSeen_ = CommandBytes().size(); }

  // The AppCommandBlock's command (0 when none was written) and the flag word of its image.
  static std::uint32_t AppCommandWord() { return Map().AppCommandConfig.Head.CommandWord; }
  static void ClearAppCommand() { Map().AppCommandConfig.Head = {}; }

  // Display-level escapes made since the unit started, by value.
  static std::vector<std::uint32_t> LevelEscapes() {
    std::vector<std::uint32_t> levels;
    for (const win::EscapeCall& call : win::RecordedEscapes()) {
      if (call.code == win::kEscapeDisplayLevel) levels.push_back(call.value);
    }
    return levels;
  }

  static std::vector<pixbase::DisplayCall> DisplayCallsOf(pixbase::DisplayCallKind kind) {
    std::vector<pixbase::DisplayCall> calls;
    for (const pixbase::DisplayCall& call : pixbase::RecentDisplayCalls(pixbase::ReadDisplayState())) {
      if (call.kind == kind) calls.push_back(call);
    }
    return calls;
  }

 private:
  std::size_t commandsSeen_ = 0;
};

}  // namespace corvane_testing
