/*
 * Runs the serial link under the DFU engine. OpenDfuPort sets up COM3 and starts a thread that
 * moves received bytes into the engine's ring; DfuPutByte writes a byte and waits for the
 * transmit-empty event, which that same thread sets; ReadImageChunk feeds the engine from the
 * image in memory. They all meet in the one UpgradeState, whose TxEmpty event, image and cursor
 * are not set up here. CloseDfuPort ends the thread before it closes the handle, and a failed baud
 * change goes through it too.
 */
#include "bluetooth/upgrade/upgrade_port.h"

#include <algorithm>
#include <cstring>

#include "bluetooth/upgrade/upgrade_state.h"
#include "framework/debug_out.h"
#include "platform/devices/serial_port.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/event.h"
#include "platform/kernel/wait.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t kTxEmptyWaitMs = 10;
constexpr std::uint32_t kPurgeAll =
    devices::kPurgeTxAbort | devices::kPurgeRxAbort | devices::kPurgeTxClear | devices::kPurgeRxClear;

class Ops final : public DfuPortOps {
 public:
  void DfuPutByte(std::uint8_t byte) override { bluetooth::DfuPutByte(byte); }
  bool SetDfuBaudRate(std::uint32_t baud) override { return bluetooth::SetDfuBaudRate(baud); }
  void DfuSleep(std::uint32_t ms) override { bluetooth::DfuSleep(ms); }
  std::uint32_t DfuTickCount() override { return bluetooth::DfuTickCount(); }
  void ReadImageChunk(std::uint8_t* destination, std::uint32_t count) override {
    bluetooth::ReadImageChunk(destination, count);
  }
};

}  // namespace

DfuPortOps& UpgradePortOps() {
  // The adapter holds no state and each function looks up Upgrade() anew, so one instance stays
  // valid across ResetUpgradeState.
  static Ops ops;
  return ops;
}

void OpenDfuPort(std::uint32_t baud, DfuRing* ring) {
  UpgradeState& up = Upgrade();
  const devices::DeviceHandle port = devices::OpenDevice(u"COM3:");
  if (port == devices::kInvalidDevice) return;
  // Stored before the thread starts, because DfuRecvThread reads Port once on entry and keeps that
  // copy.
  up.Port = port;
  devices::SetPortQueues(port, 2, 2);
  devices::PortSettings settings;
  devices::GetPortSettings(port, &settings);
  settings.BaudRate = baud;
  settings.ByteSize = 8;
  settings.Parity = devices::kNoParity;
  settings.StopBits = devices::kOneStopBit;
  settings.Binary = true;
  settings.ParityCheck = false;
  settings.DtrControl = devices::kLineInactive;
  settings.RtsControl = devices::kLineInactive;
  settings.TxContinueOnXoff = false;
  settings.OutX = false;
  settings.InX = false;
  devices::SetPortSettings(port, settings);
  // A read returns at once with what is there.
  devices::PortTimeouts timeouts;
  timeouts.ReadInterval = devices::kMaxTimeout;
  devices::SetPortTimeouts(port, timeouts);
  std::uint32_t errors = 0;
  devices::PortStatus status;
  devices::ClearPortError(port, &errors, &status);
  devices::PurgePort(port, kPurgeAll);
  // An earlier CloseDfuPort leaves the flag set, and a new thread would then leave its loop at
  // once.
  up.RecvStop = false;
  up.RecvThread = std::make_unique<kernel::Thread>();
  // Started suspended, so that the priority is in place before the thread runs.
  if (!up.RecvThread->Start([ring](std::stop_token) { return DfuRecvThread(ring); }, true)) {
    up.RecvThread.reset();
    return;
  }
  up.RecvThread->SetPriority(1);
  up.RecvThread->Resume();
}

void CloseDfuPort() {
  UpgradeState& up = Upgrade();
  if (up.RecvThread) {
    // The flag first, then the mask: a thread between its setting of the mask and its wait sees
    // the flag, and one already waiting is woken by the change.
    up.RecvStop = true;
    devices::SetPortEventMask(up.Port, 0);
    up.RecvThread->Join();
    up.RecvThread.reset();
  }
  // The exchange makes a second call harmless: it finds no thread and an invalid handle. The join
  // above comes first because the thread still uses its own copy of the handle.
  const devices::DeviceHandle port = up.Port.exchange(devices::kInvalidDevice);
  if (port != devices::kInvalidDevice) devices::CloseDevice(port);
}

std::uint32_t DfuRecvThread(DfuRing* ring) {
  UpgradeState& up = Upgrade();
  const devices::DeviceHandle port = up.Port;
  devices::PurgePort(port, devices::kPurgeRxAbort | devices::kPurgeRxClear);
  while (!up.RecvStop) {
    if (!devices::SetPortEventMask(port, devices::kEventRxChar | devices::kEventTxEmpty)) return 0;
    // The mask just set may have replaced CloseDfuPort's zero, and the wait would then have
    // nothing to end it. The flag was set before that zero, so it shows here.
    if (up.RecvStop) return 0;
    std::uint32_t events = 0;
    if (!devices::WaitPortEvent(port, &events)) {
      // A wait under a cleared mask fails this way; going round again tests the stop flag, or sets
      // the mask anew.
      if (kernel::LastError() == kernel::kErrorInvalidParameter) continue;
      return 0;
    }
    std::uint32_t errors = 0;
    devices::PortStatus status;
    devices::ClearPortError(port, &errors, &status);
    // One wake can carry both events. The writer in DfuPutByte is released first, before the
    // received bytes are drained.
    if (events & devices::kEventTxEmpty) kernel::SetEvent(up.TxEmpty.get());
    if (!(events & devices::kEventRxChar)) continue;
    // One receive event can stand for several bytes, so the queue is read until it is empty.
    while (devices::ClearPortError(port, &errors, &status) && status.InQueue > 0) {
      std::uint8_t byte = 0;
      std::uint32_t got = 0;
      if (!devices::ReadDevice(port, &byte, 1, &got)) {
        DebugOut(u"\r\n break GetLastError()=" + DebugNumber(kernel::LastError()) + u"\r\n");
        break;
      }
      if (got == 0) break;
      // The bytes sent so far, until the run's success: that sets UpgradeDone and then the whole
      // image's figure, so a late byte whose figure came between the two puts the success's back.
      if (!up.UpgradeDone) {
        up.UpgradeProgress = Dfu().Session.BytesSent;
        if (up.UpgradeDone) up.UpgradeProgress = up.UpgradeImageSize.load();
      }
      ring->Put(byte);
      up.LastByteTick = kernel::TickCount();
    }
  }
  return 0;
}

// Waits for the receive thread to report the transmitter empty, then rearms the event for the next
// byte. The wait's result is not looked at: a missing event costs 10 ms and the sending goes on.
void DfuPutByte(std::uint8_t byte) {
  UpgradeState& up = Upgrade();
  devices::WriteDevice(up.Port, &byte, 1, nullptr);
  kernel::WaitForObject(up.TxEmpty.get(), kTxEmptyWaitMs);
  kernel::ResetEvent(up.TxEmpty.get());
}

// Reads the current settings first so that just the rate changes. A failure of either call closes
// the port and joins the receive thread, so this must not be called from that thread.
bool SetDfuBaudRate(std::uint32_t baud) {
  UpgradeState& up = Upgrade();
  devices::PortSettings settings;
  if (devices::GetPortSettings(up.Port, &settings)) {
    settings.BaudRate = baud;
    if (devices::SetPortSettings(up.Port, settings)) return true;
  }
  CloseDfuPort();
  return false;
}

void DfuSleep(std::uint32_t ms) { kernel::Sleep(ms); }

std::uint32_t DfuTickCount() { return kernel::TickCount(); }

// Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 0x20,
// 32 ms.
std::uint32_t TickDifference(std::uint32_t earlier, std::uint32_t later) { return later - earlier; }

void ReadImageChunk(std::uint8_t* destination, std::uint32_t count) {
  UpgradeState& up = Upgrade();
  // Tested before subtracting, since an unsigned difference would wrap. Reads past the end give
  // zeros: with a 10-byte image, the cursor at 8 and a count of 4, two bytes are copied, two are
  // zeroed and the cursor stops at 10.
  const std::size_t left = up.ImageBuffer.size() > up.ImageCursor ? up.ImageBuffer.size() - up.ImageCursor : 0;
  const std::size_t n = std::min<std::size_t>(count, left);
  std::memcpy(destination, up.ImageBuffer.data() + up.ImageCursor, n);
  std::memset(destination + n, 0, count - n);
  up.ImageCursor += n;
}

}  // namespace bluetooth
