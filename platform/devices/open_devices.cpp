#include "platform/devices/open_devices.h"

#include <map>
#include <mutex>

namespace devices {
namespace {

// Device handles carry a tag in their high byte, so that one mistaken for a kernel handle (or the
// other way round) is refused rather than taken for another object.
constexpr DeviceHandle kHandleTag = 0xDE000000;
constexpr DeviceHandle kHandleNumbers = 0x00FFFFFF;

struct OpenDeviceTable {
  std::mutex lock;
  std::map<DeviceHandle, std::shared_ptr<DeviceInstance>> devices;
  DeviceHandle lastNumber = 0;
};

OpenDeviceTable& Table() {
  static OpenDeviceTable table;
  return table;
}

}  // namespace

DeviceHandle AddOpenDevice(std::unique_ptr<DeviceInstance> device) {
  OpenDeviceTable& table = Table();
  std::lock_guard guard(table.lock);
  if (table.devices.size() >= kHandleNumbers) return kInvalidDevice;
  // Numbers are not reused soon: a stale handle kept by mistake finds nothing rather than a new device.
  DeviceHandle handle;
  do {
    table.lastNumber = table.lastNumber % kHandleNumbers + 1;
    handle = kHandleTag | table.lastNumber;
  } while (table.devices.contains(handle));
  table.devices.emplace(handle, std::move(device));
  return handle;
}

std::shared_ptr<DeviceInstance> FindOpenDevice(DeviceHandle handle) {
  OpenDeviceTable& table = Table();
  std::lock_guard guard(table.lock);
  const auto found = table.devices.find(handle);
  return found == table.devices.end() ? nullptr : found->second;
}

bool RemoveOpenDevice(DeviceHandle handle) {
  std::shared_ptr<DeviceInstance> removed;  // ends outside the lock: closing may take time
  OpenDeviceTable& table = Table();
  std::lock_guard guard(table.lock);
  const auto found = table.devices.find(handle);
  if (found == table.devices.end()) return false;
  removed = std::move(found->second);
  table.devices.erase(found);
  return true;
}

}  // namespace devices
