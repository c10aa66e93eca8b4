#pragma once
// One open of a device, as a driver makes it. The calls may come from several threads at once and
// report failure with false and the platform's last error.
#include <cstdint>
#include <span>

namespace devices {

class DeviceInstance {
 public:
  virtual ~DeviceInstance() = default;

  virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
  virtual bool Read(std::span<std::uint8_t> buffer, std::uint32_t* read) = 0;
  virtual bool Control(std::uint32_t code, std::span<const std::uint8_t> input, std::span<std::uint8_t> output,
                       std::uint32_t* returned) = 0;
  // The handle is being closed: calls still running on other threads (a blocking wait) end now.
  virtual void Closing() {}
};

}  // namespace devices
