#pragma once
// The module's serial port "COM3:" and the two writes every sender uses. Each write is one call
// on the port, so lines from the several writing threads never interleave within a line.
#include <cstdint>
#include <string_view>

#include "platform/devices/device.h"

namespace bluetooth {

inline constexpr std::uint32_t MODULE_BAUD = 115200;

// The port handle; kInvalidDevice while closed.
devices::DeviceHandle ModulePort();

// Opens and sets up the port (see the link's settings in module_port.cpp); 1, or 0 with its log line.
int OpenPort(std::u16string_view name, std::uint32_t baud, std::uint8_t dataBits, std::uint8_t stopBits,
             std::uint8_t parity);
// 1 when it closed the port, 0 when it was not open.
int ClosePort();

// Writes `length` bytes (at most 100) in one write; 0 for a longer command (a debug line).
int SendModuleCommand(const void* bytes, std::uint32_t length);
int SendModuleCommand(std::string_view line);
// A message for the mirror box: "h#", the tag byte, then bytes 2 to length-1 (at most 255 bytes).
int SendMirrorCommand(const void* bytes, std::uint32_t length, std::uint8_t tag);

}  // namespace bluetooth
