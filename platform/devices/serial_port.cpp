/*
 * Turns calls on a device handle into calls on the SerialPortDevice behind it. A required output
 * pointer is checked first, then Port looks the device up, and the device does the work; a false
 * result leaves the last error set by the step that failed. The functions keep no state of their
 * own, since settings, mask and locks belong to the device.
 */
#include "platform/devices/serial_port.h"

#include <memory>

#include "platform/devices/open_devices.h"
#include "platform/devices/serial_device.h"
#include "platform/kernel/error.h"

namespace devices {
namespace {

// The serial port of a handle, kept alive for the call; null with kErrorInvalidHandle.
std::shared_ptr<SerialPortDevice> Port(DeviceHandle handle) {
  // An open handle of another kind of device, such as the SPI link, fails the cast and ends like
  // an unknown handle.
  auto port = std::dynamic_pointer_cast<SerialPortDevice>(FindOpenDevice(handle));
  if (!port) kernel::SetLastError(kernel::kErrorInvalidHandle);
  return port;
}

bool NullArgument() {
  kernel::SetLastError(kernel::kErrorInvalidParameter);
  return false;
}

}  // namespace

bool GetPortSettings(DeviceHandle port, PortSettings* settings) {
  if (!settings) return NullArgument();
  const auto p = Port(port);
  return p && p->GetSettings(settings);
}

bool SetPortSettings(DeviceHandle port, const PortSettings& settings) {
  const auto p = Port(port);
  return p && p->SetSettings(settings);
}

bool SetPortQueues(DeviceHandle port, std::uint32_t inBytes, std::uint32_t outBytes) {
  const auto p = Port(port);
  if (p) p->SetQueues(inBytes, outBytes);
  return p != nullptr;
}

bool GetPortQueues(DeviceHandle port, std::uint32_t* inBytes, std::uint32_t* outBytes) {
  if (!inBytes || !outBytes) return NullArgument();
  const auto p = Port(port);
  if (p) p->GetQueues(inBytes, outBytes);
  return p != nullptr;
}

bool GetPortTimeouts(DeviceHandle port, PortTimeouts* timeouts) {
  if (!timeouts) return NullArgument();
  const auto p = Port(port);
  if (p) p->GetTimeouts(timeouts);
  return p != nullptr;
}

bool SetPortTimeouts(DeviceHandle port, const PortTimeouts& timeouts) {
  const auto p = Port(port);
  if (p) p->SetTimeouts(timeouts);
  return p != nullptr;
}

bool SetPortEventMask(DeviceHandle port, std::uint32_t mask) {
  const auto p = Port(port);
  if (p) p->SetEventMask(mask);
  return p != nullptr;
}

bool GetPortEventMask(DeviceHandle port, std::uint32_t* mask) {
  if (!mask) return NullArgument();
  const auto p = Port(port);
  // On a bad handle the caller's value stays untouched.
  if (p) *mask = p->EventMask();
  return p != nullptr;
}

bool WaitPortEvent(DeviceHandle port, std::uint32_t* events) {
  if (!events) return NullArgument();
  const auto p = Port(port);
  // The wait may last long; p keeps the descriptors it polls open until it returns.
  return p && p->WaitEvent(events);
}

// Null is allowed for both pointers here, so there is no NullArgument check: ClearError skips what
// is not asked for.
bool ClearPortError(DeviceHandle port, std::uint32_t* errors, PortStatus* status) {
  const auto p = Port(port);
  return p && p->ClearError(errors, status);
}

bool PurgePort(DeviceHandle port, std::uint32_t flags) {
  const auto p = Port(port);
  return p && p->Purge(flags);
}

}  // namespace devices
