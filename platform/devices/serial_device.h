#pragma once
// The driver of "COM3:": one open of a host serial device over termios (serial_port.h).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/devices/device_instance.h"
#include "platform/devices/serial_port.h"

namespace devices {

class SerialPortDevice final : public DeviceInstance {
 public:
  // Opens the host device exclusively; null with the last error set when it cannot.
  static std::unique_ptr<SerialPortDevice> Open(const std::string& hostPath);
  ~SerialPortDevice() override;

  bool Write(std::span<const std::uint8_t> bytes) override;
  bool Read(std::span<std::uint8_t> buffer, std::uint32_t* read) override;
  bool Control(std::uint32_t code, std::span<const std::uint8_t> input, std::span<std::uint8_t> output,
               std::uint32_t* returned) override;
  void Closing() override;

  bool GetSettings(PortSettings* settings);
  bool SetSettings(const PortSettings& settings);
  void SetQueues(std::uint32_t inBytes, std::uint32_t outBytes);
  void GetQueues(std::uint32_t* inBytes, std::uint32_t* outBytes);
  void GetTimeouts(PortTimeouts* timeouts);
  void SetTimeouts(const PortTimeouts& timeouts);
  void SetEventMask(std::uint32_t mask);
  std::uint32_t EventMask();
  bool WaitEvent(std::uint32_t* events);
  bool ClearError(std::uint32_t* errors, PortStatus* status);
  bool Purge(std::uint32_t flags);

 private:
  SerialPortDevice(int fd, int wakeFd, std::string hostPath, bool pseudoTerminal);
  void Wake();
  std::uint32_t WaitingBytes() const;

  const int fd_;
  const int wakeFd_;  // an eventfd: written to end a wait (mask change, close, a write taken)
  const std::string hostPath_;
  // A pseudo-terminal has no transmitter: a write is with the peer at once, as bytes already sent
  // down a line are, and its output flush would take them back out of the peer's input.
  const bool pseudoTerminal_;
  std::mutex writeLock_;  // one write at a time: a line never interleaves with another
  std::mutex stateLock_;
  PortSettings settings_;
  PortTimeouts timeouts_;
  std::uint32_t inQueue_ = 0, outQueue_ = 0;
  std::uint32_t mask_ = 0;
  std::uint64_t maskChanges_ = 0;
  bool txTaken_ = false;
  bool hungUp_ = false;
  std::atomic<bool> closed_{false};
};

// The open function of the driver table: the host device of the unit setting.
std::unique_ptr<DeviceInstance> OpenSerialPort();

}  // namespace devices
