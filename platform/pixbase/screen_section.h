#pragma once
// The layout of the unit screen's section: the frame counter, the display state and the picture.
#include <cstdint>

#include "platform/pixbase/display_state.h"
#include "platform/pixbase/screen_size.h"

namespace pixbase {

struct ScreenSection {
  std::uint32_t frameNumber;  // frames shown; readers sleep on it (a futex word), so it is only
                              // touched through std::atomic_ref
  DisplayState display;
  alignas(64) std::uint16_t pixels[kScreenPixels];
};

}  // namespace pixbase
