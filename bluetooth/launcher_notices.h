#pragma once
// BlueTooth's two channels to the launcher: LauncherCommands 0x301-0x304 through DD_AppSendToCRV
// followed by the SysSaveEvent, and 0x305, 0x307, 0x308, 0x309 as messages on
// "BLUETOOTH_QUEUE_NAME".
#include <cstdint>
#include <span>

namespace bluetooth {

// LauncherCommand 0x300 + number with its first parameter and data, through DD_AppSendToCRV.
void SendBtLauncherCommand(std::uint8_t number, std::uint8_t param, std::span<const std::uint8_t> data = {});

// The same record on the queue; waits without limit until the queue has room.
void PostLauncherNotice(std::uint8_t number, std::uint8_t param, std::span<const std::uint8_t> data = {});

// LauncherCommand 0x304: the module's version (at most 12 characters up to its first zero) and
// "-A02", UTF-16 in a 32-byte zero-filled field; the first parameter is the text's byte count.
void SendModuleVersionReport();

}  // namespace bluetooth
