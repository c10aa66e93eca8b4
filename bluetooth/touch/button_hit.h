#pragma once
// The main screen's touch core: the button ids of the pen point, found from the skin's rectangle
// tables in the state the screen is in. At pen down the search has side effects (the drag flags, the
// music view's idle measure and title swipe, the long press); at release it only names the id.
#include <cstdint>

#include "platform/pixbase/pix_rect.h"

namespace bluetooth {

// Non-zero when (x, y) lies in the rectangle: left <= x < right and top <= y < bottom.
int PointInButton(const PixRect& rect, std::int32_t x, std::int32_t y);

enum class HitPass {
  PenDown,  // the availability conditions hold and the flags are written
  Release,  // the id only; no availability conditions on rows, music keys 14-17 and id 17
};

// The button id at (x, y) on the main screen; 0 none.
std::uint32_t ButtonAt(std::int32_t x, std::int32_t y, HitPass pass);

// At pen down: PressedButton and HighlightButton from the pen point (0 on empty space), the tick
// of a press on key 22 and the long-press timer.
void HitTestPenDown();

}  // namespace bluetooth
