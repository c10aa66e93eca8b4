#include "tools/viewer/frame_watch.h"

#include "platform/pixbase/screen.h"

namespace viewer {

FrameWatch::FrameWatch(Callback onFrame, void* context)
    : onFrame_(onFrame), context_(context), thread_([this] { Run(); }) {}

FrameWatch::~FrameWatch() {
  stop_ = true;
  thread_.join();
}

void FrameWatch::Run() {
  std::uint32_t seen = pixbase::ScreenFrameNumber();
  while (!stop_) {
    // The time-out only bounds how long the destructor waits for this thread.
    if (!pixbase::WaitForFrameAfter(seen, 200)) continue;
    seen = pixbase::ScreenFrameNumber();
    onFrame_(context_);
  }
}

}  // namespace viewer
