#pragma once
// The radio drawer's list in motion, one step per paint: the drag (rubber band at the ends, a page
// every 80 pixels), the speed samples, the flick at the release, the momentum with its decay, the
// overshoot at the bottom with its bounce, and the settling on the nearest row.

#include <cstdint>

namespace tuner {

// The item a row shows when the list is at its end: 1 without the longer list, else 3 (six items)
// or 4 (seven items, frame byte 29 = 2).
std::uint32_t DrawerMaxFirst();
// The longer list (frame byte 11 bit 1).
bool DrawerListLong();

// One paint's step of the list (the redraw thread).
void StepDrawerList();

}  // namespace tuner
