#pragma once
#include <cstdint>

#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/shared_block.h"

namespace pixbase {

// The unit's background buffer: one screen-sized RGB565 picture that the launcher draws
// (Bg_ReleaseObject) and every program copies under its screens (Bg_DrawUiObject). It is the
// unit's section "PIXBASE_BACKGROUND" under the unit's mutex "PIXBASE_BACKGROUND_LOCK"; a process
// with no unit root has a buffer of its own.
uint16_t* BackgroundPixels();

// Held around every read or write of BackgroundPixels().
class BackgroundLock {
 public:
  BackgroundLock();
  BackgroundLock(const BackgroundLock&) = delete;
  BackgroundLock& operator=(const BackgroundLock&) = delete;

 private:
  SharedBlockGuard guard_;
};

}  // namespace pixbase
