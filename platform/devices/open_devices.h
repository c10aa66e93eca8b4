#pragma once
// This process's open devices by handle.
#include <memory>

#include "platform/devices/device.h"
#include "platform/devices/device_instance.h"

namespace devices {

// A new handle for the opened device; kInvalidDevice when the table is full.
DeviceHandle AddOpenDevice(std::unique_ptr<DeviceInstance> device);

// The device of an open handle, kept alive for the caller even if another thread closes the
// handle meanwhile; null when the handle is not open.
std::shared_ptr<DeviceInstance> FindOpenDevice(DeviceHandle handle);

// Forgets the handle; false when it was not open.
bool RemoveOpenDevice(DeviceHandle handle);

}  // namespace devices
