/*
 * Both channels carry the same LauncherCommand record from Build and differ in how it is handed
 * over. SendBtLauncherCommand sends it and then sets an event, while PostLauncherNotice writes it
 * to a queue and may block its caller. SendModuleVersionReport prepares a text and uses the first
 * channel.
 */
#include "bluetooth/launcher_notices.h"

#include <algorithm>
#include <cstring>

#include "bluetooth/bluetooth_shell.h"
#include "bluetooth/bt_state.h"
#include "framework/comm_map_layout.h"
#include "platform/kernel/event.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/queue.h"
#include "platform/pixbase/launcher_channel.h"
#include "platform/pixbase/shared_objects.h"

namespace bluetooth {
namespace {

LauncherCommand Build(std::uint8_t number, std::uint8_t param, std::span<const std::uint8_t> data) {
  // The zero start leaves unused data bytes 0; data longer than the field is cut to fit.
  LauncherCommand command{};
  command.Code = std::uint32_t{PROGRAM_BLUETOOTH} << 8 | number;
  command.Param0 = param;
  if (!data.empty()) std::memcpy(command.Data, data.data(), std::min(data.size(), sizeof command.Data));
  return command;
}

}  // namespace

void SendBtLauncherCommand(std::uint8_t number, std::uint8_t param, std::span<const std::uint8_t> data) {
  const LauncherCommand command = Build(number, param, data);
  DD_AppSendToCRV(&command);
  // A handle for this notice alone: the launcher's event thread takes the set.
  const std::uint32_t save = SysSave_CreateEvent();
  // Without a handle the command has still gone out; only the signal is left out.
  if (save == 0) return;
  kernel::SetEvent(save);
  kernel::CloseHandle(save);
}

void PostLauncherNotice(std::uint8_t number, std::uint8_t param, std::span<const std::uint8_t> data) {
  const LauncherCommand command = Build(number, param, data);
  kernel::WriteQueue(Queues().LauncherQueue, &command, sizeof command, kernel::kInfinite);
}

void SendModuleVersionReport() {
  const BtState& bt = Bt();
  char16_t text[16] = {};
  std::size_t units = 0;
  // At most 12 units plus the 4 of "-A02" fill text[16] exactly; "1.20" gives 8 units, so Param0
  // is 16.
  while (units < 12 && (bt.ModuleVersion[units] & 0xFF) != 0) {
    text[units] = bt.ModuleVersion[units];
    ++units;
  }
  for (const char16_t c : std::u16string_view(u"-A02")) text[units++] = c;
  std::uint8_t data[32] = {};
  std::memcpy(data, text, sizeof data);
  SendBtLauncherCommand(0x04, static_cast<std::uint8_t>(units * 2), data);
}

}  // namespace bluetooth
