#pragma once
// "COM3:", the unit's serial port, and the calls a program makes on an open serial port: its line
// settings, driver queues, read time-outs, event mask and event wait, error state and purges. The
// port is a host serial device (a real adapter, or the pseudo-terminal of the Bluetooth module's
// simulator) named by the unit setting below. One open at a time: a second open of the port fails
// with kErrorAccessDenied while the first is open. Each call fails with kErrorInvalidHandle on a
// handle that is not an open serial port.
#include <cstdint>
#include <string_view>

#include "platform/devices/device.h"

namespace devices {

inline constexpr std::u16string_view kSerialDevice = u"COM3:";

// The unit setting that names the host device behind "COM3:": a string value of this registry key.
// A missing value or a device that does not open fails the open (kErrorFileNotFound).
inline constexpr std::u16string_view kSerialPortKey = u"Drivers\\Unit\\COM3";
inline constexpr std::u16string_view kSerialPortHostDevice = u"HostDevice";

inline constexpr std::uint8_t kNoParity = 0, kOddParity = 1, kEvenParity = 2;
inline constexpr std::uint8_t kOneStopBit = 0, kTwoStopBits = 2;
inline constexpr std::uint8_t kLineInactive = 0, kLineActive = 1;

// The line settings. Read them, change what the caller sets and write them back; the fields without
// an effect on a host device (error character, NUL stripping, abort on error, DSR sensitivity) are
// kept as given.
struct PortSettings {
  std::uint32_t BaudRate = 9600;
  std::uint8_t ByteSize = 8;
  std::uint8_t Parity = kNoParity;
  std::uint8_t StopBits = kOneStopBit;
  bool Binary = true;
  bool ParityCheck = false;
  std::uint8_t DtrControl = kLineInactive;
  std::uint8_t RtsControl = kLineInactive;
  bool OutxCtsFlow = false;
  bool OutxDsrFlow = false;
  bool DsrSensitivity = false;
  bool TxContinueOnXoff = false;
  bool OutX = false;
  bool InX = false;
  bool ErrorChar = false;
  bool Null = false;
  bool AbortOnError = false;
};

// Read time-outs in milliseconds. Interval kMaxTimeout with both total values 0: a read returns at
// once with what is waiting. Otherwise a read waits for its bytes until the total (multiplier ×
// bytes asked + constant, none when both are 0) runs out, or the gap after a byte exceeds the
// interval (none when 0). Write time-outs are recorded; a write always takes all its bytes.
inline constexpr std::uint32_t kMaxTimeout = 0xFFFFFFFF;
struct PortTimeouts {
  std::uint32_t ReadInterval = 0;
  std::uint32_t ReadTotalMultiplier = 0;
  std::uint32_t ReadTotalConstant = 0;
  std::uint32_t WriteTotalMultiplier = 0;
  std::uint32_t WriteTotalConstant = 0;
};

// Port events of the mask and the wait.
inline constexpr std::uint32_t kEventRxChar = 0x0001;   // a character was received
inline constexpr std::uint32_t kEventTxEmpty = 0x0004;  // the last write was taken
inline constexpr std::uint32_t kEventCts = 0x0008;      // CTS changed
inline constexpr std::uint32_t kEventDsr = 0x0010;      // DSR changed

// What ClearPortError tells: bytes waiting in either direction.
struct PortStatus {
  std::uint32_t InQueue = 0;
  std::uint32_t OutQueue = 0;
};

// Purge flags.
inline constexpr std::uint32_t kPurgeTxAbort = 0x1, kPurgeRxAbort = 0x2, kPurgeTxClear = 0x4, kPurgeRxClear = 0x8;

bool GetPortSettings(DeviceHandle port, PortSettings* settings);
// Applies the settings at once, also on an open port that is in use. kErrorInvalidParameter for a
// baud rate, byte size, parity or stop bits the host cannot set.
bool SetPortSettings(DeviceHandle port, const PortSettings& settings);

// The driver queue sizes: accepted and recorded (the host keeps its own buffers).
bool SetPortQueues(DeviceHandle port, std::uint32_t inBytes, std::uint32_t outBytes);
bool GetPortQueues(DeviceHandle port, std::uint32_t* inBytes, std::uint32_t* outBytes);

bool GetPortTimeouts(DeviceHandle port, PortTimeouts* timeouts);
bool SetPortTimeouts(DeviceHandle port, const PortTimeouts& timeouts);

// The event mask. Setting it ends a wait in progress, which then returns true with no event.
bool SetPortEventMask(DeviceHandle port, std::uint32_t mask);
bool GetPortEventMask(DeviceHandle port, std::uint32_t* mask);

// Blocks until an event of the mask happens and tells it in `events`; true with no event when
// another thread changed the mask meanwhile; false (kErrorInvalidHandle) when the port was closed.
// A wait with an empty mask fails at once (kErrorInvalidParameter): clearing the mask therefore
// ends a wait whether it has begun or is about to. CTS and DSR of a pseudo-terminal never change. A far end that hung up ends no wait.
bool WaitPortEvent(DeviceHandle port, std::uint32_t* events);

// Clears the error state (`errors` gets the error bits, none on a host device) and tells the bytes
// waiting.
bool ClearPortError(DeviceHandle port, std::uint32_t* errors, PortStatus* status);

// Discards what either direction holds.
bool PurgePort(DeviceHandle port, std::uint32_t flags);

}  // namespace devices
