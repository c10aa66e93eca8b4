#pragma once
// The media board of a unit: makes the receive area (empty until the first transfer request),
// takes "HSP1:"'s messages and the control requests, and from the first transfer on writes its
// whole state into the area at every change. The play item's data are ready 300 ms after a play.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/kernel/handle.h"
#include "platform/kernel/unique_handle.h"
#include "sim/mcu/endpoint_server.h"
#include "sim/mediaboard/board_control.h"
#include "sim/mediaboard/board_model.h"

namespace sim::mediaboard {

inline constexpr std::chrono::milliseconds kItemReadyDelay{300};

struct BoardOptions {
  std::string usbFolder;  // the USB stick: <root>/usb unless told
  std::string sdFolder;   // the SD card: <root>/sd unless told
};

class BoardSimulator {
 public:
  BoardSimulator() = default;
  ~BoardSimulator() { Stop(); }
  BoardSimulator(const BoardSimulator&) = delete;
  BoardSimulator& operator=(const BoardSimulator&) = delete;

  // For the attached unit; false with `problem` told.
  bool Start(const BoardOptions& options, std::string* problem);
  void Stop();

  // What a control request does (also what its endpoint answers).
  BoardAnswer Request(std::string_view request);
  // A message of "HSP1:".
  void LinkMessage(std::string_view message);
  bool Transferring() const;
  // Waits until the first transfer request has come, at most `bound`.
  bool WaitForTransfer(std::chrono::milliseconds bound);
  // Waits until the playing item's data are ready, at most `bound`; false after it.
  bool WaitForItemReady(std::chrono::milliseconds bound);

 private:
  void PublishLocked();
  void ReadyTimer(std::stop_token stop);

  mutable std::mutex lock_;
  std::condition_variable_any changed_;
  std::unique_ptr<BoardModel> model_;
  kernel::Handle section_ = kernel::kNoHandle;
  void* area_ = nullptr;
  bool transferring_ = false;
  std::optional<std::chrono::steady_clock::time_point> readyAt_;
  kernel::UniqueHandle ready_;
  mcu::EndpointServer server_;
  std::jthread timer_;
};

}  // namespace sim::mediaboard
