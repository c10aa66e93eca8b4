#include "tools/viewer/frame_watch.h"

#include "platform/pixbase/screen.h"

namespace viewer {

FrameWatch::FrameWatch(Callback onFrame, void* context)
    : onFrame_(onFrame), context_(context), seen_(pixbase::ScreenFrameNumber()), thread_([this] { Run(); }) {}

FrameWatch::~FrameWatch() {
  stop_ = true;
  thread_.join();
}

void FrameWatch::Run() {
  while (!stop_) {
    // The time-out only bounds how long the destructor waits for this thread.
    if (!pixbase::WaitForFrameAfter(seen_, 200)) continue;
    seen_ = pixbase::ScreenFrameNumber();
    onFrame_(context_);
  }
}

}  // namespace viewer
