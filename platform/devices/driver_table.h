#pragma once
// The unit's devices by name: each name has the driver that opens it.
#include <memory>
#include <string_view>

#include "platform/devices/device_instance.h"

namespace devices {

struct DeviceDriver {
  std::u16string_view name;  // "IRC1:"
  // Opens the device; null with the last error set when it cannot be opened.
  std::unique_ptr<DeviceInstance> (*open)();
};

// The driver of a device name, ignoring case; null for a name the unit does not have.
const DeviceDriver* FindDriver(std::u16string_view name);

}  // namespace devices
