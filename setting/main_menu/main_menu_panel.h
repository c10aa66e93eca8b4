#pragma once
// The main menu's icon panel: its opening and closing slide (one step per paint) and the paint of
// the open panel over the static layer saved when the slide ended.

#include <cstdint>

namespace setting {

// The panel's next top edge while opening (369, 68, 8, then below 0: open) and while closing (0,
// 299, 360, then above 369: closed). A value past the end means the slide is over.
std::int32_t NextOpeningY(std::int32_t y);
std::int32_t NextClosingY(std::int32_t y);

// One paint of the slide (states 1 and 3) into the buffer; clears the alert and may end the slide.
void DrawSlidingPanel(std::uint16_t* buffer);

// One whole paint of the open panel (state 2), shown at its end.
void DrawOpenPanel();

}  // namespace setting
