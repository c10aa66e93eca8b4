#pragma once
#include <cstdint>

namespace sim::navi {

// Draws the name of the street the position arrow is on, centred in the map's street bar. The
// text is rendered into a texture once, and again on a later paint while that failed (the unit's
// fonts may come after the stand-in).
void DrawStreetLabel(std::uint16_t* buffer);

}  // namespace sim::navi
