#pragma once
// Setting's commands to the launcher: a LauncherCommand of group 1 (Setting) passed with
// DD_AppSendToCRV, then the SysSaveEvent so that the launcher's event thread reads it.

#include <cstdint>

namespace setting {

// Sends LauncherCommand 0x100 | `number` with `param` in byte 4 (0 for a command without one).
void SendSettingLauncherCommand(std::uint8_t number, std::uint8_t param = 0);

}  // namespace setting
