/*
 * Carries out what the other programs ask of the launcher, mostly by editing the master
 * configuration. The command's group picks a handler, which makes the change and returns an After;
 * Finish then saves and publishes, just publishes, or does neither. Messages from the BlueTooth
 * queue take a shorter path, which publishes after each accepted message and asks for no save.
 */
#include "corvane/config/launcher_commands.h"

#include <algorithm>
#include <cstring>

#include "corvane/app_commands.h"
#include "corvane/launcher_shared.h"
#include "corvane/master_flags.h"
#include "corvane/skin/backgrounds.h"
#include "corvane/system_config.h"
#include "platform/kernel/clock.h"

namespace {

constexpr std::uint32_t FACTORY_RESET_FLAGS = SYSFLAG_FACTORY_RESET_MARK | SYSFLAG_BT_AUTO_RECONNECT;
constexpr std::size_t FACTORY_RESET_PATH_BYTES = 128;
constexpr std::uint8_t BT_VERSION_MAX_BYTES = 48;   // +284..+331
constexpr std::uint8_t BT_ADDRESS_MAX_BYTES = 16;   // +332..+347

// Save includes Publish: Finish saves first and then publishes.
enum class After { Nothing, Save, Publish };

// Values other than 1, such as 2 or 0xFF, count as off.
bool IsOne(std::uint8_t parameter) { return parameter == 1; }

// Zeroes a field of the master copy and copies `count` bytes of the command's data into it.
void ReplaceField(void* field, std::size_t fieldBytes, const LauncherCommand& command, std::size_t count) {
  // Clearing first removes the tail of a longer old value: 12 bytes written over 20 leave bytes 12
  // to 19 zero. The minimum bounds the copy by the field.
  std::memset(field, 0, fieldBytes);
  std::memcpy(field, command.Data, std::min(count, fieldBytes));
}

void FactoryReset() {
  SystemConfig& master = Launcher().MasterConfig;
  // Must come before the master's flags are replaced, since BlueTooth gets the old flag word. The
  // pairing-reset bit travels in this command's image and is not put into the master.
  SendBtCommand(APP_CMD_BT_FLAGS_REFRESHED, master.FlagWord | SYSFLAG_BT_RESET_PAIRINGS);
  kernel::Sleep(5);
  // An assignment, so flags outside these two are dropped, the link states among them.
  master.FlagWord = FACTORY_RESET_FLAGS;
  master.LanguageIndex = 0;
  master.ColourIndex = 0;
  master.BackgroundIndex = 0;
  master.DynamicColourIndex = 0;
  // The count is in characters: 128 bytes / 2 = 64.
  std::fill_n(master.NaviPath, FACTORY_RESET_PATH_BYTES / sizeof(char16_t), u'\0');
}

// A Bluetooth option of Setting's general screen: saved, then forwarded to BlueTooth.
After ForwardBtOption(std::uint32_t flag, bool on, std::uint32_t btCommand) {
  SetMasterFlag(flag, on);
  // Saved here so that the option is stored before BlueTooth hears of it; returning Publish rather
  // than Save then avoids a second save.
  SaveSystemConfig();
  SendBtCommand(btCommand, Launcher().MasterConfig.FlagWord);
  return After::Publish;
}

After SettingCommand(const LauncherCommand& command) {
  const bool p0 = IsOne(command.Param0);
  switch (command.Number()) {
    case 0x01:
      // Stays set until BlueTooth's own command 0x02 clears it.
      SetMasterFlag(SYSFLAG_BT_SEARCH_REQUEST, true);
      return After::Publish;
    case 0x02:
      return ForwardBtOption(SYSFLAG_BT_AUTO_RECONNECT, p0, APP_CMD_BT_OPTIONS_CHANGED);
    case 0x03:
      return ForwardBtOption(SYSFLAG_BT_SS_OPTION, p0, APP_CMD_BT_OPTIONS_CHANGED);
    case 0x04:
      SetMasterFlag(SYSFLAG_GPS_AUTO_START, p0);
      return After::Publish;
    case 0x05:
      FactoryReset();
      return After::Save;
    case 0x06:
      return ForwardBtOption(SYSFLAG_BT_FORWARDED_OPTION, p0, APP_CMD_BT_OPTION_CHANGED);
    case 0x07:
    case 0x08:
      // The command number carries the value: 0x07 sets the flag, 0x08 clears it, and Param0 is
      // not read.
      SetMasterFlag(SYSFLAG_TOUCH_CALIBRATION, command.Number() == 0x07);
      return After::Publish;
    default:
      return After::Nothing;
  }
}

After TunerCommand(const LauncherCommand& command) {
  switch (command.Number()) {
    case 0xFB:
      // Checked before the load, so an index out of range leaves the current background and saves
      // nothing.
      if (command.Param0 >= BACKGROUND_COUNT) return After::Nothing;
      LoadBackground(command.Param0);
      Launcher().MasterConfig.BackgroundIndex = command.Param0;
      return After::Save;
    case 0xFD:
      Launcher().State.UpgradeOverride = 0;
      return After::Nothing;
    default:
      return After::Nothing;
  }
}

After BlueToothCommand(const LauncherCommand& command) {
  SystemConfig& master = Launcher().MasterConfig;
  switch (command.Number()) {
    case 0x01:
      SetMasterFlag(SYSFLAG_BT_HANDSFREE_LINK, IsOne(command.Param0));
      SetMasterFlag(SYSFLAG_BT_MUSIC_LINK, IsOne(command.Param1()));
      return After::Publish;
    case 0x02:
      SetMasterFlag(SYSFLAG_BT_SEARCH_REQUEST, false);
      return After::Publish;
    case 0x03:
      // Saved as well as published, unlike the link flags of command 0x01.
      SetMasterFlag(SYSFLAG_BT_UPGRADE_PENDING, IsOne(command.Param0));
      return After::Save;
    case 0x04:
      // Param0 is the text's length. At most 47 bytes are taken, so the 48-byte field keeps a
      // closing zero; a length of 48 leaves the old version in place.
      if (command.Param0 >= BT_VERSION_MAX_BYTES) return After::Nothing;
      ReplaceField(master.BtModuleVersion, BT_VERSION_MAX_BYTES, command, command.Param0);
      return After::Publish;
    default:
      return After::Nothing;
  }
}

After MovixCommand(const LauncherCommand& command) {
  // Kept in the launcher's running state and not in the master, so there is nothing to publish.
  if (command.Number() == 0x01) Launcher().State.VideoRequestsEnabled = command.Param0;
  return After::Nothing;
}

void Finish(After after) {
  if (after == After::Save) SaveSystemConfig();
  if (after != After::Nothing) PublishSystemConfig();
}

}  // namespace

void ExecuteLauncherCommand(const LauncherCommand& command) {
  switch (command.Group()) {
    case PROGRAM_SETTING:
      Finish(SettingCommand(command));
      break;
    case PROGRAM_TUNER:
      Finish(TunerCommand(command));
      break;
    case PROGRAM_BLUETOOTH:
      Finish(BlueToothCommand(command));
      break;
    case PROGRAM_MOVIX:
      Finish(MovixCommand(command));
      break;
    default:
      break;
  }
}

void ExecuteBtQueueMessage(const LauncherCommand& message) {
  const bool on = IsOne(message.Param0);
  switch (message.Number()) {
    case 5:
      SetMasterFlag(SYSFLAG_BT_HID_LINK, on);
      break;
    case 6:
      SetMasterFlag(SYSFLAG_BT_STATE_6, on);
      break;
    case 7:
      SetMasterFlag(SYSFLAG_BT_MIRROR_LINK, on);
      break;
    case 8:
      SetMasterFlag(SYSFLAG_BT_DATA_LINK, on);
      break;
    case 9:
      // As for the version text, at most 15 of the 16 bytes are filled. A longer length returns
      // without publishing, as an unknown number does.
      if (message.Param0 >= BT_ADDRESS_MAX_BYTES) return;
      ReplaceField(Launcher().MasterConfig.BtModuleAddress, BT_ADDRESS_MAX_BYTES, message, message.Param0);
      break;
    default:
      return;
  }
  PublishSystemConfig();
}
