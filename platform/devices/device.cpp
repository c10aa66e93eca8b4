/*
 * Turns calls made with handles and raw pointers into calls on the DeviceInstance behind the
 * handle. An open goes through the driver table and registers the new instance under a handle,
 * which the other calls look up again. Write, read and control zero the caller's count first and
 * set it only on success, so a failed call leaves 0 there.
 */
#include "platform/devices/device.h"

#include <span>

#include "platform/devices/driver_table.h"
#include "platform/devices/open_devices.h"
#include "platform/kernel/error.h"

namespace devices {
namespace {

// The device of a handle, or null with kErrorInvalidHandle.
std::shared_ptr<DeviceInstance> Resolve(DeviceHandle device) {
  // The shared pointer keeps the instance alive for the whole call, even if another thread closes
  // the handle meanwhile.
  std::shared_ptr<DeviceInstance> found = FindOpenDevice(device);
  if (!found) kernel::SetLastError(kernel::kErrorInvalidHandle);
  return found;
}

// A caller's buffer as a span; false for a null pointer with a length.
template <class Byte, class Pointer>
bool AsSpan(Pointer pointer, std::uint32_t size, std::span<Byte>* span) {
  // A null pointer with size 0 passes and becomes an empty span.
  if (size != 0 && pointer == nullptr) {
    kernel::SetLastError(kernel::kErrorInvalidParameter);
    return false;
  }
  *span = size == 0 ? std::span<Byte>() : std::span<Byte>(static_cast<Byte*>(pointer), size);
  return true;
}

void Tell(std::uint32_t* out, std::uint32_t value) {
  if (out) *out = value;
}

}  // namespace

DeviceHandle OpenDevice(std::u16string_view name) {
  const DeviceDriver* driver = FindDriver(name);
  if (!driver) {
    kernel::SetLastError(kernel::kErrorFileNotFound);
    return kInvalidDevice;
  }
  std::unique_ptr<DeviceInstance> opened = driver->open();
  // The driver has already set the last error, so it is left as it is.
  if (!opened) return kInvalidDevice;
  const DeviceHandle handle = AddOpenDevice(std::move(opened));
  if (handle == kInvalidDevice) {
    kernel::SetLastError(kernel::kErrorNotEnoughMemory);
    return kInvalidDevice;
  }
  // Clears an error left by earlier calls; the other calls leave the last error alone when they
  // succeed.
  kernel::SetLastError(kernel::kErrorSuccess);
  return handle;
}

bool WriteDevice(DeviceHandle device, const void* data, std::uint32_t size, std::uint32_t* written) {
  Tell(written, 0);
  const auto opened = Resolve(device);
  std::span<const std::uint8_t> bytes;
  if (!opened || !AsSpan(data, size, &bytes)) return false;
  // Comes after the handle check, so an empty write to an invalid handle still fails.
  if (bytes.empty()) return true;
  if (!opened->Write(bytes)) return false;
  Tell(written, size);
  return true;
}

bool ReadDevice(DeviceHandle device, void* buffer, std::uint32_t size, std::uint32_t* read) {
  Tell(read, 0);
  const auto opened = Resolve(device);
  std::span<std::uint8_t> bytes;
  if (!opened || !AsSpan(buffer, size, &bytes)) return false;
  std::uint32_t taken = 0;
  if (!opened->Read(bytes, &taken)) return false;
  Tell(read, taken);
  return true;
}

bool DeviceControl(DeviceHandle device, std::uint32_t code, const void* input, std::uint32_t inputSize, void* output,
                   std::uint32_t outputSize, std::uint32_t* returned) {
  Tell(returned, 0);
  const auto opened = Resolve(device);
  std::span<const std::uint8_t> in;
  std::span<std::uint8_t> out;
  if (!opened || !AsSpan(input, inputSize, &in) || !AsSpan(output, outputSize, &out)) return false;
  std::uint32_t length = 0;
  if (!opened->Control(code, in, out, &length)) return false;
  Tell(returned, length);
  return true;
}

bool CloseDevice(DeviceHandle device) {
  const std::shared_ptr<DeviceInstance> opened = FindOpenDevice(device);
  if (!opened || !RemoveOpenDevice(device)) {
    kernel::SetLastError(kernel::kErrorInvalidHandle);
    return false;
  }
  // Runs after the removal, so calls still waiting are ended once the handle is out of the table;
  // the local pointer keeps the instance alive meanwhile.
  opened->Closing();
  return true;
}

}  // namespace devices
