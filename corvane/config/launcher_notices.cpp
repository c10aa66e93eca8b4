#include "corvane/config/launcher_notices.h"

#include <atomic>

#include "corvane/config/launcher_commands.h"
#include "corvane/config/saved_config.h"
#include "corvane/launcher_devices.h"
#include "corvane/launcher_shared.h"
#include "corvane/master_flags.h"
#include "corvane/system_config.h"
#include "platform/win/platform_calls.h"

namespace {

constexpr std::uint8_t MCU_CMD_NAVI_CARD_REMOVED[] = {0x08, 0xFC};

// The display library writes the area from another process: the magic is read once, then the command
// it announced.
std::uint32_t ReadNoticeMagic(CommMapFile& map) {
  return std::atomic_ref(map.Magic).load(std::memory_order_acquire);
}

}  // namespace

void OnSysSave() {
  CommMapFile* map = Launcher().CommMap;
  if (!map) return;
  switch (ReadNoticeMagic(*map)) {
    case NOTICE_CONFIG_SAVED:
      TakeSavedSystemConfig();
      break;
    case NOTICE_COMMAND_WAITS: {
      const LauncherCommand command = map->Command;
      ExecuteLauncherCommand(command);
      break;
    }
    default:
      break;
  }
}

void OnCardRemoved() {
  LauncherShared& shared = Launcher();
  shared.MasterConfig.NaviPath[0] = 0;
  shared.MasterConfig.NaviPath[1] = 0;
  SetMasterFlag(SYSFLAG_NAVI_PATH_VALID, false);
  SaveSystemConfig();
  // The programs refresh their copies from the published one before they save theirs: they must
  // see the path gone, or their next save would bring it back.
  PublishSystemConfig();
  if (shared.State.NaviRunning == 0) return;
  shared.State.NaviRunning = 0;
  shared.State.NaviStartRequested = 0;
  SendMcuCommand(MCU_CMD_NAVI_CARD_REMOVED);
  win::KernelControl(win::kIoctlRestartUnit, nullptr, 0, nullptr, 0, nullptr);
}
