/*
 * Runs the board: it owns the shared receive area, the two message endpoints and a timer thread.
 * Control requests change the model, link messages open the transfer, and both then publish the
 * whole state into the area. lock_ guards the model, transferring_ and readyAt_, and changed_
 * wakes the timer and the waiting callers after a change. Start must build the model and area
 * before the endpoints listen, and Stop ends the threads' work before it unmaps the area.
 */
#include "sim/mediaboard/board_simulator.h"

#include "platform/devices/endpoint.h"
#include "platform/devices/media_area.h"
#include "platform/devices/media_board_link.h"
#include "platform/kernel/error.h"
#include "platform/kernel/event.h"
#include "platform/kernel/section.h"
#include "platform/devices/media_board_client.h"
#include "sim/mediaboard/board_log.h"

namespace sim::mediaboard {
namespace {

std::string_view Text(const mcu::Incoming& message) {
  return std::string_view(reinterpret_cast<const char*>(message.bytes.data()), message.bytes.size());
}

}  // namespace

bool BoardSimulator::Start(const BoardOptions& options, std::string* problem) {
  // The handlers and the timer use model_ without a null test, so it must exist before either can
  // run.
  model_ = std::make_unique<BoardModel>(options.usbFolder, options.sdFolder);
  section_ = kernel::CreateSection(devices::kMediaAreaName, devices::kMediaAreaBytes);
  area_ = section_ == kernel::kNoHandle ? nullptr : kernel::MapSection(section_);
  // A section that is too small is refused before anything is written through the pointer.
  if (!area_ || kernel::SectionSize(section_) < devices::kMediaAreaBytes) {
    *problem = "cannot make the receive area: error " + std::to_string(kernel::LastError());
    return false;
  }
  devices::ClearMediaArea(area_);  // empty until the launcher's first transfer request
  const bool listening =
      server_.Listen(devices::MediaBoardLinkPath(), 64, [this](const mcu::Incoming& message) {
        LinkMessage(Text(message));
      }) &&
      server_.Listen(devices::MediaBoardControlPath(), kMaxBoardRequestBytes + 1, [this](const mcu::Incoming& message) {
        BoardAnswer answer;
        // A request over the limit is answered by its length alone; its text is not run as a
        // request.
        if (message.receipt == devices::Receipt::TooLong) {
          answer = {false, "a request of " + std::to_string(message.length) + " bytes", false};
        } else {
          answer = Request(Text(message));
        }
        if (!answer.ok) BoardLine("damaged control request: " + answer.text);
        const std::string reply = (answer.ok ? "ok " : "error ") + answer.text;
        devices::SendMessage(message.connection,
                             std::span(reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size()));
      });
  if (!listening || !server_.Start()) {
    *problem = "cannot listen in the unit's run folder: errno " + std::to_string(errno);
    return false;
  }
  timer_ = std::jthread([this](std::stop_token stop) { ReadyTimer(stop); });
  ready_.reset(kernel::CreateEvent(devices::kBoardReadyEventName, kernel::ResetMode::Manual, false));
  // Signalled last, so whoever waits for it finds the endpoints serving. Manual reset keeps it
  // signalled for later waiters too, until Stop.
  kernel::SetEvent(ready_.get());
  BoardLine("serving the USB stick in " + options.usbFolder + " and the SD card in " + options.sdFolder);
  return true;
}

void BoardSimulator::Stop() {
  // Readiness is withdrawn first, while the endpoints still serve.
  if (ready_) kernel::ResetEvent(ready_.get());
  ready_.reset();
  server_.Stop();
  if (timer_.joinable()) {
    timer_.request_stop();
    changed_.notify_all();
    timer_.join();
  }
  // Only now, with the server stopped and the timer joined, can no publish still write through
  // area_. The tests let this follow a Start that gave up early.
  if (area_) kernel::UnmapSection(area_);
  area_ = nullptr;
  if (section_ != kernel::kNoHandle) kernel::CloseHandle(section_);
  section_ = kernel::kNoHandle;
}

BoardAnswer BoardSimulator::Request(std::string_view request) {
  std::lock_guard guard(lock_);
  BoardAnswer answer = ApplyBoardRequest(*model_, request);
  // A new play replaces a pending deadline: with plays at 0 and 200 ms, the data are ready at 500
  // ms.
  if (answer.played) readyAt_ = std::chrono::steady_clock::now() + kItemReadyDelay;
  // Publishes after every request, refused ones and queries included. After a play this first
  // state shows the item without its ready bit.
  PublishLocked();
  changed_.notify_all();
  return answer;
}

void BoardSimulator::LinkMessage(std::string_view message) {
  std::lock_guard guard(lock_);
  if (message == devices::kBoardTransfer) {
    // Stays set from the first transfer request on; a repeated request publishes the state again.
    transferring_ = true;
    PublishLocked();
    changed_.notify_all();
  } else if (message != devices::kBoardStart) {
    BoardLine("an unknown link message of " + std::to_string(message.size()) + " bytes");
  }
}

bool BoardSimulator::Transferring() const {
  std::lock_guard guard(lock_);
  return transferring_;
}

bool BoardSimulator::WaitForTransfer(std::chrono::milliseconds bound) {
  std::unique_lock guard(lock_);
  // The condition is tested before sleeping, so a transfer that came earlier returns true at once.
  return changed_.wait_for(guard, bound, [&] { return transferring_; });
}

bool BoardSimulator::WaitForItemReady(std::chrono::milliseconds bound) {
  std::unique_lock guard(lock_);
  return changed_.wait_for(guard, bound, [&] { return model_->ItemReady(); });
}

// The caller must hold lock_, as the model is read here. A state that does not fit is only logged,
// and the request behind it still gets its own answer.
void BoardSimulator::PublishLocked() {
  if (!transferring_ || !area_) return;
  if (!devices::PublishMediaArea(area_, devices::media::EncodeState(model_->State()))) {
    BoardLine("the state does not fit in the receive area: not written");
  }
}

void BoardSimulator::ReadyTimer(std::stop_token stop) {
  std::unique_lock guard(lock_);
  while (!stop.stop_requested()) {
    if (!readyAt_) {
      // A stop request also ends this wait, with readyAt_ still empty; going round the loop tests
      // for it before the deadline is read.
      changed_.wait(guard, stop, [&] { return readyAt_.has_value(); });
      continue;
    }
    const auto at = *readyAt_;
    // True means the deadline was moved while sleeping, so the wait starts over with the new one
    // instead of marking the newer item ready too early.
    if (changed_.wait_until(guard, stop, at, [&] { return readyAt_ != at; })) continue;
    // False means either that the time came or that a stop was asked for, and only the first may
    // raise the ready flag.
    if (stop.stop_requested()) break;
    readyAt_.reset();
    model_->SetItemReady(true);
    PublishLocked();
    changed_.notify_all();
  }
}

}  // namespace sim::mediaboard
