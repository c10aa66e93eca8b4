#pragma once
// The general screen's date popup (6: year, month and day wheels) and time popup (7: hour and
// minute): each wheel with an up arrow above and a down arrow below. An arrow writes the clock at
// once with its field stepped; a wheel is dragged in steps of 40 pixels, settles when the pen is
// lifted and then writes the clock it shows. The popups show the microcontroller's clock whenever
// no wheel is in use.

#include <cstdint>

namespace setting {

// Draws the open popup 6 or 7; false for another popup number.
bool DrawClockPopup(std::uint16_t* buffer);

// Pen down on the popup's rows (ids 16..18 from the popup rectangles): the wheel grabbed (17) or the
// arrow pressed (16 up, 18 down, replaced by the arrow's own id 80..89); returns the id pressed.
std::uint32_t ClockPopupPenDown(std::uint32_t id, std::int32_t x);
// The release id while an arrow is highlighted: the arrow's id when the pen is still on its row
// over the same kind of arrow; else `id`.
std::uint32_t ClockPopupReleaseId(std::uint32_t id, std::int32_t x, std::int32_t y);

}  // namespace setting
