/*
 * Builds a command from Setting's program number and the given number, sends it and signals the
 * save event.
 */
#include "setting/launcher_notice.h"

#include "framework/comm_map_layout.h"
#include "platform/kernel/event.h"
#include "platform/pixbase/launcher_channel.h"
#include "setting/setting_objects.h"

namespace setting {

void SendSettingLauncherCommand(std::uint8_t number, std::uint8_t param) {
  LauncherCommand command{};
  command.Code = std::uint32_t{PROGRAM_SETTING} << 8 | number;
  command.Param0 = param;
  DD_AppSendToCRV(&command);
  // Set after the send, so that a woken waiter finds the command already there.
  if (const kernel::Handle save = Objects().SysSaveEvent; save != kernel::kNoHandle) kernel::SetEvent(save);
}

}  // namespace setting
