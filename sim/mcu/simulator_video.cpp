// The simulator's video feed: the frame of the video source shown, every 100 ms of the unit clock.
#include "platform/kernel/clock.h"
#include "platform/kernel/event.h"
#include "platform/kernel/wait.h"
#include "sim/mcu/media_model.h"
#include "sim/mcu/sim_log.h"
#include "sim/mcu/simulator.h"
#include "sim/mcu/video_feed.h"

namespace sim::mcu {

// Replaces the running source with the named one, or for "off" returns to the screen shown before
// the first. Call it without lock_: StopVideo joins a thread that takes that lock.
std::string McuSimulator::ShowVideo(std::string_view name, std::string_view content) {
  if (name == "off") {
    StopVideo();
    std::lock_guard guard(lock_);
    model_.media().EndVideo();
    if (!videoBefore_) return "no video source is shown";
    const std::uint8_t before = *videoBefore_;
    videoBefore_.reset();
    Show(model_.FrameOf(before));
    return "back to the screen before";
  }
  std::string problem;
  auto source = ParseVideoSource(name, content, &problem);
  // The name is parsed before StopVideo, so an unknown source leaves the running one on screen.
  if (!source) return "error " + problem;
  const std::string board = PlayFromBoard(*source, name, UnitBoard());
  StopVideo();
  {
    std::lock_guard guard(lock_);
    // Kept from the first source only: going from one source to another and then off returns to
    // the screen before both.
    if (!videoBefore_) videoBefore_ = model_.current().at(1);
    // A source that plays does so on the player, which answers the video bars.
    if (source->plays) {
      // The position is passed one lower, so 3 becomes 2; 0 stays 0, as the unsigned subtraction
      // would wrap.
      model_.media().PlayVideo(source->media, source->modeCode, source->count,
                               source->current > 0 ? source->current - 1u : 0u, source->totalSeconds);
    } else {
      model_.media().EndVideo();
    }
  }
  videoStop_.reset(kernel::CreateEvent(u"", kernel::ResetMode::Manual, false));
  const kernel::Handle stop = videoStop_.get();
  video_ = std::jthread([this, source = *source, stop] {
    const std::uint64_t start = kernel::UnitMilliseconds();
    do {
      // Clock() locks lock_ itself, so the frame is made before the guard. The guard ends with the
      // loop body, leaving the lock free during the wait.
      Record frame = VideoFrame(source, Clock(), kernel::UnitMilliseconds() - start);
      std::lock_guard guard(lock_);
      model_.media().StampVideo(frame);
      Show(std::move(frame));
    } while (kernel::WaitForObject(stop, kVideoFramePeriodMs) == kernel::kWaitTimeout);
  });
  SimLine("shows the video source " + std::string(name) + (board.empty() ? "" : ": " + board));
  return "shows " + std::string(name) + (board.empty() ? "" : "; " + board);
}

void McuSimulator::StopVideo() {
  if (!video_.joinable()) return;
  kernel::SetEvent(videoStop_.get());
  video_.join();
  // Closed only after the join, because the thread waits on a plain copy of this handle.
  videoStop_.reset();
}

}  // namespace sim::mcu
