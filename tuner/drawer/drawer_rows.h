#pragma once
// What the radio drawer draws of its list: the rows with their separators, captions, value labels
// and marks at the list's offset, the band above the list laid back over rows scrolled into it, the
// scroll bar, and the two-option panel beside item 3.

#include <cstdint>

namespace tuner {

// The option rows of the two-option panel (ids 61 and 62), while it is shown.
struct OptionRects {
  std::int32_t left, right, firstTop, firstBottom, secondTop, secondBottom;
};
OptionRects DrawerOptionRects();

void DrawDrawerOptions(std::uint16_t* buffer);
void DrawDrawerRows(std::uint16_t* buffer, int slideX);
void DrawDrawerScrollBar(std::uint16_t* buffer, int slideX);

}  // namespace tuner
