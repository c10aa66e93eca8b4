#pragma once
// The firmware peer at work in the simulator: it starts a transfer on the unit's start command
// ([69 02] for the microcontroller image) or a control request (`firmware mcu|bt`), sends each of
// its request frames, takes the replies among the McuCommands, and asks again when no reply came
// within 500 ms of the host's clock. It also answers the other upgrade starts of the upgrade menu:
// [F1 00] and the one-byte [F1] with ModeCode 0x50 and byte 0x40 = 4 (the Bluetooth module's own
// upgrade); the module upgrade's end [F2] is only logged. The
// application's upgrade [6A 00] is the update request's (a restart into the update).
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <thread>

#include "sim/mcu/firmware_peer.h"

namespace sim::mcu {

class FirmwareDriver {
 public:
  // `send` shows a frame on the unit; it is called with the driver's lock held, one frame at a
  // time, so the frames go out in the order the transfer makes them.
  using Send = std::function<void(Record)>;
  explicit FirmwareDriver(Send send);
  ~FirmwareDriver();
  FirmwareDriver(const FirmwareDriver&) = delete;
  FirmwareDriver& operator=(const FirmwareDriver&) = delete;

  // Starts a transfer of the image the card holds now (a running one is given up).
  void Start(FirmwareTarget target, TransferQuirk quirk);
  // A McuCommand of the unit: true when it was the driver's (a reply or an upgrade start).
  bool TakeCommand(std::span<const std::uint8_t> command);
  // Gives up a running transfer: nothing more is sent for it.
  void Cancel();
  // Ends the reply timer for good; no frame is sent after it.
  void Stop();

  TransferOutcome Outcome() const;
  // Waits until the transfer has ended (any state but Running), at most timeoutMs of the host's clock.
  bool WaitForEnd(std::uint32_t timeoutMs) const;

 private:
  void SendRequest(Record frame);  // with lock_ held
  void TimerLoop();

  Send send_;
  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  FirmwarePeer peer_;
  bool waiting_ = false;  // a request is out and its reply window runs
  std::chrono::steady_clock::time_point deadline_;
  bool stopping_ = false;
  std::thread timer_;
};

}  // namespace sim::mcu
