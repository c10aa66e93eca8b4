/*
 * Turns status bytes of the current microcontroller frame into master flags, commands to BlueTooth
 * and a single query to the microcontroller. The order of calls matters: ApplyFrameRules runs
 * ApplyNaviStartedRule before SendUpgradeQueryOnce, so a 0x13 frame that clears
 * SYSFLAG_NAVI_STARTED cannot also send the query.
 */
#include "corvane/frame_rules/status_rules.h"

#include <atomic>

#include "corvane/app_commands.h"
#include "corvane/frame_rules/mcu_record.h"
#include "corvane/launcher_devices.h"
#include "corvane/launcher_shared.h"
#include "corvane/master_flags.h"
#include "corvane/system_config.h"
#include "platform/kernel/clock.h"

namespace {

constexpr std::uint8_t SOURCE_TYPE_BT_MUSIC = 7;
constexpr std::uint8_t MCU_CMD_UPGRADE_QUERY[] = {0x08, 0x0B};
constexpr ModeCode MODE_NAVI_STARTED_RESET = 0x18;

bool Bit(std::uint8_t byte, int bit) { return (byte >> bit & 1) != 0; }

}  // namespace

void ApplySourceTypeRule() {
  LauncherState& state = Launcher().State;
  const std::uint8_t sourceType = FrameByte(MCU_BYTE_SOURCE_TYPE);
  if (state.LastSourceType == SOURCE_TYPE_BT_MUSIC && sourceType != SOURCE_TYPE_BT_MUSIC) {
    SendBtCommand(APP_CMD_BT_SOURCE_LEFT_7, Launcher().MasterConfig.FlagWord);
    kernel::Sleep(1);
  }
  // Stored on each call, so the command goes out only on the step away from 7: types 7, 7, 1 send
  // it once, at the 1.
  state.LastSourceType = sourceType;
}

void ApplyNaviStartedRule(ModeCode code) {
  if (code == MODE_NAVI_STARTED_RESET || (code == MODE_STATUS && !Bit(FrameByte(MCU_BYTE_MODE_PARAMETER), 1))) {
    SetMasterFlag(SYSFLAG_NAVI_STARTED, false);
  }
}

void SendUpgradeQueryOnce(ModeCode code) {
  LauncherState& state = Launcher().State;
  // The exchange stands last, so the pending mark is used up only by a frame that meets the other
  // conditions.
  if (code == MODE_STATUS && MasterFlag(SYSFLAG_NAVI_STARTED) && MasterFlag(SYSFLAG_UPGRADE_REQUEST) &&
      state.UpgradeQueryPending.exchange(0) != 0) {
    SendMcuCommand(MCU_CMD_UPGRADE_QUERY);
  }
}

void ApplyStatusFlags() {
  // Compared again after the three flags are set: a status frame that changes none of them
  // publishes nothing, but still sends BlueTooth the refresh.
  const std::uint32_t before = std::atomic_ref(Launcher().MasterConfig.FlagWord).load();
  const std::uint8_t parameter = FrameByte(MCU_BYTE_MODE_PARAMETER);
  SetMasterFlag(SYSFLAG_BT_RESET_PAIRINGS, Bit(parameter, 0));
  SetMasterFlag(SYSFLAG_GPS_AUTO_START, Bit(parameter, 1));
  SetMasterFlag(SYSFLAG_BT_FORWARDED_OPTION, Bit(FrameByte(MCU_BYTE_STATUS_OPTION), 5));
  // Published at once, so that a program that saves its copy before the next switch keeps them.
  if (std::atomic_ref(Launcher().MasterConfig.FlagWord).load() != before) PublishSystemConfig();
  SendBtCommand(APP_CMD_BT_FLAGS_REFRESHED, Launcher().MasterConfig.FlagWord);
  kernel::Sleep(5);
}
