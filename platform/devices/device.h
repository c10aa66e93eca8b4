#pragma once
// The unit's devices, opened by their names ("IRC1:", "HSP1:") as the programs open them. A handle
// belongs to the process that opened it and may be used from all its threads at once. Every call
// that fails returns false (or kInvalidDevice) with the platform's last error set
// (kernel::LastError()).
#include <cstdint>
#include <string_view>
#include <utility>

namespace devices {

using DeviceHandle = std::uint32_t;

// What a failed open returns, and what a closed slot holds.
inline constexpr DeviceHandle kInvalidDevice = 0xFFFFFFFF;

// Opens a device by its name, ignoring case. kErrorFileNotFound: the unit has no such device;
// kErrorPipeNotConnected: the device's peer (the microcontroller for "IRC1:") is not running.
DeviceHandle OpenDevice(std::u16string_view name);

// Sends `size` bytes to the device's peer as one message: one write is one message, never split
// or joined with another. A write of 0 bytes sends nothing. `written` (may be null) tells the
// bytes taken.
bool WriteDevice(DeviceHandle device, const void* data, std::uint32_t size, std::uint32_t* written);

// Takes up to `size` bytes of what the peer has sent, without waiting; 0 bytes when nothing came.
bool ReadDevice(DeviceHandle device, void* buffer, std::uint32_t size, std::uint32_t* read);

// A device I/O control: `code` with `inputSize` input bytes; up to `outputSize` bytes come back
// into `output`, their number in `returned` (may be null).
bool DeviceControl(DeviceHandle device, std::uint32_t code, const void* input, std::uint32_t inputSize, void* output,
                   std::uint32_t outputSize, std::uint32_t* returned);

// Closes the handle; kErrorInvalidHandle when it is not open.
bool CloseDevice(DeviceHandle device);

// An owned device handle, closed when it goes out of scope.
class UniqueDevice {
 public:
  UniqueDevice() = default;
  explicit UniqueDevice(DeviceHandle device) : device_(device) {}
  UniqueDevice(UniqueDevice&& other) noexcept : device_(std::exchange(other.device_, kInvalidDevice)) {}
  UniqueDevice& operator=(UniqueDevice&& other) noexcept {
    if (this != &other) reset(std::exchange(other.device_, kInvalidDevice));
    return *this;
  }
  UniqueDevice(const UniqueDevice&) = delete;
  UniqueDevice& operator=(const UniqueDevice&) = delete;
  ~UniqueDevice() { reset(); }

  DeviceHandle get() const { return device_; }
  explicit operator bool() const { return device_ != kInvalidDevice; }
  void reset(DeviceHandle device = kInvalidDevice) {
    if (device_ != kInvalidDevice) CloseDevice(device_);
    device_ = device;
  }

 private:
  DeviceHandle device_ = kInvalidDevice;
};

}  // namespace devices
