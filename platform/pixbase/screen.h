#pragma once
#include <cstdint>

#include "platform/pixbase/screen_size.h"

namespace pixbase {

// The unit screen: one kScreenWidth x kScreenHeight RGB565 image shared by every process of the
// unit. DD_Show writes it; DD_SaveScreenImage(0), the viewer and the screenshot command read it.
// For now it lives in this process; its place is meant to become a shared section of the unit.
uint16_t* ScreenPixels();

// Held around every read or write of ScreenPixels(), so that no reader sees half a frame.
class ScreenLock {
 public:
  ScreenLock();
  ~ScreenLock();
  ScreenLock(const ScreenLock&) = delete;
  ScreenLock& operator=(const ScreenLock&) = delete;
};

// Counts the frames put on the screen, so that a reader can tell that the screen changed. Called by
// the writer while it holds the ScreenLock.
void NoteFrameShown();
uint32_t ScreenFrameNumber();

}  // namespace pixbase
