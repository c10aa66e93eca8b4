/*
 * Puts files, configuration and menu order back to their factory state, telling the launcher
 * before the wait and the microcontroller after it.
 */
#include "setting/general/factory_reset.h"

#include <algorithm>

#include "framework/comm_map_layout.h"
#include "platform/fs/file_ops.h"
#include "platform/kernel/clock.h"
#include "setting/command_codes.h"
#include "setting/general_state.h"
#include "setting/launcher_notice.h"
#include "setting/main_menu_state.h"

namespace setting {
namespace {

inline constexpr std::uint8_t LC_FACTORY_RESET = 0x05;
inline constexpr std::uint8_t CMD_FACTORY_RESET = 0x19;

void ResetConfigCopy() {
  SystemConfig& config = Screens().ConfigCopy;
  // Assigned rather than or-ed in, so the other flags are dropped in the same step.
  config.FlagWord = SYSFLAG_FACTORY_RESET;
  config.LanguageIndex = 0;
  config.ColourIndex = 0;
  config.BackgroundIndex = 0;
  config.DynamicColourIndex = 0;
  std::fill(std::begin(config.NaviPath), std::end(config.NaviPath), u'\0');
}

}  // namespace

void RunFactoryReset() {
  for (const std::u16string_view file : FACTORY_RESET_FILES) fs::RemoveFile(file);  // a missing file is fine
  ResetConfigCopy();
  SendSettingLauncherCommand(LC_FACTORY_RESET);
  General().ResetDialogShown = 0;
  MainMenuState& menu = MainMenu();
  for (std::size_t i = 0; i < menu.IconOrder.size(); ++i) {
    // Icon numbers count from 1: the first slots get 1, 2, 3 and so on, and 0 fills the slots from
    // FACTORY_ICON_COUNT on.
    menu.IconOrder[i] = i < FACTORY_ICON_COUNT ? static_cast<std::uint8_t>(i + 1) : 0;
  }
  kernel::Sleep(FACTORY_RESET_WAIT_MS);
  SendGeneralCode(CMD_FACTORY_RESET);
}

}  // namespace setting
