/*
 * Applies three rules to a frame's ModeCode: replacing it during an upgrade, stopping audio/video
 * once video codes end, and choosing Movix's channel. They read further frame bytes from the
 * shared record and keep what was last done in LauncherState, so a repeated frame sends Movix
 * nothing new.
 */
#include "corvane/frame_rules/av_rules.h"

#include <optional>

#include "corvane/app_commands.h"
#include "corvane/drawing_mutex_hold.h"
#include "corvane/frame_rules/mcu_record.h"
#include "corvane/launcher_shared.h"
#include "framework/debug_out.h"
#include "platform/pixbase/display_driver.h"

namespace {

constexpr ModeCode MODE_UPGRADE_MENU = 0xFD;
constexpr ModeCode MODE_BT_UPGRADE = 0x50;
constexpr std::uint8_t BT_UPGRADE_PARAMETER = 4;

bool IsUpgradeScreenCode(ModeCode code) { return code >= 0xA0 && code <= 0xAF; }
bool IsVideoCode(ModeCode code) { return code >= 0xE0 && code <= 0xEF; }

// What a video ModeCode asks of the channel: the channel, its parameter (none: the parameter
// remembered is kept and not compared), and the SendAvChannel argument.
struct ChannelChoice {
  std::uint32_t Channel;
  std::optional<std::uint32_t> Parameter;
  std::uint32_t Command;
};

// 0xE4 chooses by the source type; types 7, 8, 10, 0 and above 12 choose nothing.
std::optional<ChannelChoice> ChannelOfSourceType(std::uint8_t sourceType) {
  switch (sourceType) {
    case 1: case 2: case 3: return ChannelChoice{0, std::nullopt, 0};
    // Types 4 and 5 share channel 1 and differ only in the parameter, so a switch between them
    // still counts as a change and sends a command.
    case 4: return ChannelChoice{1, 1, 1};
    case 5: return ChannelChoice{1, 2, 1};
    case 6: return ChannelChoice{3, std::nullopt, 1};
    case 9: case 12: return ChannelChoice{4, std::nullopt, 1};
    case 11: return ChannelChoice{5, std::nullopt, 0};
    default: return std::nullopt;
  }
}

std::optional<ChannelChoice> ChannelOfModeCode(ModeCode code) {
  const std::uint8_t parameter = FrameByte(MCU_BYTE_MODE_PARAMETER);
  switch (code) {
    case 0xE0: return ChannelChoice{0, std::nullopt, 0};
    case 0xE1: return ChannelChoice{1, parameter, 1};
    case 0xE3: return ChannelChoice{2, std::nullopt, 1};
    case 0xE4: {
      const std::uint8_t sourceType = FrameByte(MCU_BYTE_SOURCE_TYPE);
      DebugOut(u"\r\n [Corvane] VOL MODE VIDEO REQUST.mode=" + DebugNumber(sourceType) +
               u" m_dwChannel=" + DebugNumber(Launcher().State.m_dwChannel.load()) + u" \r\n");
      return ChannelOfSourceType(sourceType);
    }
    case 0xE5: return ChannelChoice{3, std::nullopt, 1};
    case 0xE6: return ChannelChoice{4, std::nullopt, 1};
    // Parameter 1 sends command 0 and any other sends 1; the parameter is compared too, so going
    // from 1 to 2 on channel 5 sends again.
    case 0xE7: return ChannelChoice{5, parameter, parameter != 1 ? 1u : 0u};
    // 0xE2 ends here as well: it re-arms the stop as a video code but chooses no channel.
    default: return std::nullopt;
  }
}

}  // namespace

ModeCode ApplyUpgradeOverride(ModeCode code) {
  if (Launcher().State.UpgradeOverride == 0 || IsUpgradeScreenCode(code)) return code;
  if (code == MODE_BT_UPGRADE && FrameByte(MCU_BYTE_MODE_PARAMETER) == BT_UPGRADE_PARAMETER) return code;
  // Writing byte 1 also steps the frame counter, so programs polling the record notice the
  // replaced code.
  SetFrameByte(1, MODE_UPGRADE_MENU);
  return MODE_UPGRADE_MENU;
}

void StopAvOnLeavingVideo(ModeCode code) {
  LauncherState& state = Launcher().State;
  if (IsVideoCode(code)) {
    state.AvStopped = 0;
    return;
  }
  // The three excepted codes neither stop nor re-arm: after 0xE1, a 0x17 changes nothing and a
  // following 0x20 sends the stop.
  if (code == 0x13 || code == 0x16 || code == 0x17 || state.AvStopped != 0) return;
  state.AvStopped = 1;
  // Held until the function returns, so it covers both closing the layer and the stop command.
  DrawingMutexHold hold;
  OSD_Close();
  SendAvStop();
}

bool ApplyMovixChannelRule(ModeCode code) {
  const std::optional<ChannelChoice> choice = ChannelOfModeCode(code);
  if (!choice) return false;
  LauncherState& state = Launcher().State;
  // A choice without a parameter is judged by channel alone: 0xE5 with channel 3 already
  // remembered sends nothing.
  const bool differs = state.m_dwChannel != choice->Channel ||
                       (choice->Parameter && state.ChannelParameter != *choice->Parameter);
  if (!differs) return false;
  state.m_dwChannel = choice->Channel;
  if (choice->Parameter) state.ChannelParameter = *choice->Parameter;
  SendAvChannel(choice->Command);
  return true;
}
