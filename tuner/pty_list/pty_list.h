#pragma once
// The PTY list that takes the dial's place while the radio is in mode 7: 31 programme types in a
// kinetic list of five visible rows, their textures in a ring of seven slots.

#include <cstdint>

namespace tuner {

inline constexpr std::int32_t PTY_ROWS = 31;
inline constexpr std::int32_t PTY_LAST_TOP_ROW = 27;
inline constexpr std::int32_t PTY_ROW_PIXELS = 80;

// One paint of the list into the buffer: the set-up, the drag and the fling, the ring and the
// rows. The caller shows the buffer.
void DrawPtyList(std::uint16_t* buffer);

}  // namespace tuner
