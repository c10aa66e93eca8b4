/*
 * Owns the handle of the module's serial port and is the way commands get out. OpenPort publishes
 * the handle and then configures it; the send functions load it for each write, and ClosePort
 * swaps it for the invalid value. The handle is atomic because commands are sent from more than
 * one thread. Plain commands go out unchanged, while mirror messages get a tag byte inserted.
 */
#include "bluetooth/module/module_port.h"

#include <atomic>
#include <cstring>

#include "framework/debug_out.h"
#include "platform/devices/serial_port.h"

namespace bluetooth {
namespace {

std::atomic<devices::DeviceHandle>& Port() {
  static std::atomic<devices::DeviceHandle> port{devices::kInvalidDevice};
  return port;
}

constexpr std::uint32_t MODULE_COMMAND_BYTES = 100;
constexpr std::uint32_t MIRROR_COMMAND_BYTES = 256;

// Applies the line settings; the driver's own values are kept for what the link does not set.
bool ApplySettings(devices::DeviceHandle port, std::uint32_t baud, std::uint8_t dataBits, std::uint8_t stopBits,
                   std::uint8_t parity) {
  devices::PortSettings settings;
  if (!devices::GetPortSettings(port, &settings)) return false;
  settings.BaudRate = baud;
  settings.ByteSize = dataBits;
  settings.Parity = parity;
  settings.StopBits = stopBits;
  settings.Binary = true;
  settings.ParityCheck = false;
  settings.DtrControl = devices::kLineInactive;
  settings.RtsControl = devices::kLineInactive;
  settings.OutX = false;
  settings.InX = false;
  settings.TxContinueOnXoff = false;
  // The second call runs only when the first one fails.
  return devices::SetPortSettings(port, settings) || devices::SetPortSettings(port, settings);
}

}  // namespace

devices::DeviceHandle ModulePort() { return Port().load(); }

int OpenPort(std::u16string_view name, std::uint32_t baud, std::uint8_t dataBits, std::uint8_t stopBits,
             std::uint8_t parity) {
  const devices::DeviceHandle port = devices::OpenDevice(name);
  if (port == devices::kInvalidDevice) {
    DebugOut(u"\r\n[Bluetooth]======openport COM 3 failed!=======\r\n");
    return 0;
  }
  // Stored before the port is configured, because ClosePort, which the failure paths below use,
  // finds the port through it.
  Port() = port;
  devices::SetPortEventMask(port, devices::kEventRxChar);
  devices::SetPortQueues(port, 1024, 1024);
  // The first failure to apply the settings is tried once more.
  if (!ApplySettings(port, baud, dataBits, stopBits, parity)) {
    DebugOut(u"\r\n[Bluetooth]======cannot set the port,please check it!=======\r\n");
    ClosePort();
    return 0;
  }
  devices::PortTimeouts timeouts;
  devices::GetPortTimeouts(port, &timeouts);
  // A read ends after a gap of 100 ms between bytes, or after 1 ms per requested byte plus 100 ms:
  // 50 bytes take at most 150 ms. The zeros for writing mean no time limit.
  timeouts.ReadInterval = 100;
  timeouts.ReadTotalMultiplier = 1;
  timeouts.ReadTotalConstant = 100;
  timeouts.WriteTotalMultiplier = 0;
  timeouts.WriteTotalConstant = 0;
  if (!devices::SetPortTimeouts(port, timeouts)) {
    DebugOut(u"\r\n[Bluetooth]======cannot set timeout value!=======\r\n");
    ClosePort();
    return 0;
  }
  // Throws away whatever was queued before the port was set up, so the link starts with empty
  // queues.
  devices::PurgePort(port, devices::kPurgeTxAbort | devices::kPurgeRxAbort | devices::kPurgeTxClear |
                               devices::kPurgeRxClear);
  return 1;
}

int ClosePort() {
  // The exchange hands the handle to one caller only; a second ClosePort gets the invalid value
  // and returns 0, so the port is not closed twice.
  const devices::DeviceHandle port = Port().exchange(devices::kInvalidDevice);
  if (port == devices::kInvalidDevice) return 0;
  devices::SetPortEventMask(port, 0);
  devices::PurgePort(port, devices::kPurgeTxAbort | devices::kPurgeRxAbort | devices::kPurgeTxClear |
                               devices::kPurgeRxClear);
  devices::CloseDevice(port);
  return 1;
}

int SendModuleCommand(const void* bytes, std::uint32_t length) {
  if (length > MODULE_COMMAND_BYTES) {
    DebugOut(u"[BBT] a module command of more than 100 bytes is not sent\r\n");
    return 0;
  }
  std::uint8_t buffer[MODULE_COMMAND_BYTES] = {};
  std::memcpy(buffer, bytes, length);
  // Only length bytes are written, not the zero padding; 100 bytes still pass and 101 are refused.
  return devices::WriteDevice(ModulePort(), buffer, length, nullptr) ? 1 : 0;
}

int SendModuleCommand(std::string_view line) {
  return SendModuleCommand(line.data(), static_cast<std::uint32_t>(line.size()));
}

int SendMirrorCommand(const void* bytes, std::uint32_t length, std::uint8_t tag) {
  // The first two bytes are copied unconditionally, so shorter messages are refused as well. The
  // upper limit leaves room for the tag: 255 + 1 fills the buffer of 256.
  if (length < 2 || length > MIRROR_COMMAND_BYTES - 1) {
    DebugOut(u"[BBT] a mirror message of more than 255 bytes is not sent\r\n");
    return 0;
  }
  const auto* in = static_cast<const std::uint8_t*>(bytes);
  std::uint8_t buffer[MIRROR_COMMAND_BYTES] = {};
  buffer[0] = in[0];
  buffer[1] = in[1];
  // The tag goes in third place and the rest moves up by one: "ncall0" with tag 1 becomes 'n',
  // 'c', 1, "all0", 7 bytes instead of 6.
  buffer[2] = tag;
  std::memcpy(buffer + 3, in + 2, length - 2);
  return devices::WriteDevice(ModulePort(), buffer, length + 1, nullptr) ? 1 : 0;
}

}  // namespace bluetooth
