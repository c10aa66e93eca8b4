#pragma once
#include <cstdint>

#include "platform/pixbase/screen_size.h"

namespace pixbase {

// The unit's background buffer: one screen-sized RGB565 picture that the launcher draws
// (Bg_ReleaseObject) and every program copies under its screens (Bg_DrawUiObject). For now it
// lives in this process; its place is meant to become a shared section of the unit.
uint16_t* BackgroundPixels();

// Held around every read or write of BackgroundPixels().
class BackgroundLock {
 public:
  BackgroundLock();
  ~BackgroundLock();
  BackgroundLock(const BackgroundLock&) = delete;
  BackgroundLock& operator=(const BackgroundLock&) = delete;
};

}  // namespace pixbase
