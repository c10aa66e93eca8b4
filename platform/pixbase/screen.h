#pragma once
#include <cstdint>

#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/shared_block.h"

namespace pixbase {

struct ScreenSection;

// The unit screen: one kScreenWidth x kScreenHeight RGB565 image shared by every process of the
// unit, in the unit's section "PIXBASE_SCREEN" under the unit's mutex "PIXBASE_SCREEN_LOCK". DD_Show
// writes it; DD_SaveScreenImage(0), the viewer and the screenshot command read it. A process with
// no unit root has a screen of its own, so that the drawing code works without a unit.
uint16_t* ScreenPixels();

// Held around every read or write of ScreenPixels() (and of the display state), so that no reader
// sees half a frame.
class ScreenLock {
 public:
  ScreenLock();
  ScreenLock(const ScreenLock&) = delete;
  ScreenLock& operator=(const ScreenLock&) = delete;

  ScreenSection& section() const;

 private:
  SharedBlockGuard guard_;
};

// Counts the frames put on the screen, so that a reader can tell that the screen changed, and
// wakes the readers waiting for a frame. Called by the writer while it holds the ScreenLock.
void NoteFrameShown();
uint32_t ScreenFrameNumber();

// Which screen the frames belong to: the program and ModeCode registered in front
// (DD_GetRegisterAppId) when the newest frame was shown, and how many frames in a row were shown
// while it was. The launcher changes the registration under the DrawingMutex, which a program
// holds for the whole of a paint, so every frame of a paint counts for the screen that made it:
// a reader that knows how many frames a screen's entry takes can tell when it is over, whenever it
// started to look. The first of those frames carries the time it was shown (CLOCK_MONOTONIC, the
// clock of std::chrono::steady_clock), so a reader that looks late still knows when the screen
// changed.
struct FrontFrames {
  uint16_t appId = 0;
  uint32_t frames = 0;
  int64_t sinceNs = 0;
};
FrontFrames FramesOfFront();

// Waits until a frame after `seenFrame` (a ScreenFrameNumber the reader took) is shown by any
// process of the unit: true when the frame number is no longer `seenFrame`, false when timeoutMs
// passed first (kernel::kInfinite: no limit; 0 only looks). The thread sleeps until a show wakes
// it. The time-out is real time, not the unit clock a test may hold still: it bounds a reader
// outside the unit (the viewer, a screenshot, a test's guard).
bool WaitForFrameAfter(uint32_t seenFrame, uint32_t timeoutMs);

}  // namespace pixbase
