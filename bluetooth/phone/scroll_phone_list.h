#pragma once
// The drag-and-fling scrolling of a five-row list (the device lists, the favourites page, the music
// view's list): called once a frame, it moves ListTop, ListScrollOffset, SelectedRow and the
// pen-down point, and asks for the next paint while the rows move.
#include <cstdint>

namespace bluetooth {

// `last`: the index of the list's last entry.
void ScrollPhoneList(std::int32_t last);

}  // namespace bluetooth
