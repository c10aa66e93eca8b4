#pragma once
// What a released button does on each screen: the McuCommand it writes, and the picture settings
// and slider of the disc bar.
#include <cstdint>

namespace movix {

// `button` is the 1-based id of the current screen's table; ids and screens without an action do
// nothing.
void RunButtonAction(std::uint32_t button);

// The play position under pen x on the seek bar (ICON 3 of section 1): d = x - the bar's x, at
// least 0 and, with `limitToBar`, at most its width; total × d / width, at most total. Nothing for
// a bar without width.
bool SeekSecondsAt(std::int32_t x, bool limitToBar, std::uint32_t* seconds);

}  // namespace movix
