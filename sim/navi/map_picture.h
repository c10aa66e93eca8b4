#pragma once
// The stand-in's map: city blocks, roads, a park and water, the route to follow, the position arrow
// and a bar with the street's name, drawn into an 800 x 480 RGB565 drawing buffer.
#include <cstdint>
#include <span>

#include "platform/pixbase/pix_rect.h"

namespace sim::navi {

// A point whose colour the map fixes, whatever the street name's text looks like.
struct MapSample {
  int x;
  int y;
  std::uint16_t colour;
  const char* what;
};
std::span<const MapSample> MapSamples();

// Where the street's name goes.
inline constexpr PixRect kStreetBar = {0, 420, 800, 480};

// Draws the whole map (without the street's name).
void DrawMapPicture(std::uint16_t* buffer);

// A straight line of `thickness` pixels from (x0, y0) to (x1, y1), both ends included.
void DrawThickLine(std::uint16_t* buffer, int x0, int y0, int x1, int y1, int thickness, std::uint16_t colour);

}  // namespace sim::navi
