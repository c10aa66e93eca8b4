/*
 * Paints the map from back to front with filled rectangles, each layer covering what lies under
 * it: ground, park and water, roads, route, arrow and last the bar. Slanted roads and the route
 * are made of small squares set along a line. MapSamples repeats positions and colours that follow
 * from this geometry, so moving a shape or changing the order can make a sample wrong.
 */
#include "sim/navi/map_picture.h"

#include <cstdlib>

#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/rgb565.h"

namespace sim::navi {
namespace {

using pixbase::Rgb565;

const std::uint16_t kBlock = Rgb565(236, 230, 214);
const std::uint16_t kRoad = Rgb565(252, 252, 252);
const std::uint16_t kRoadEdge = Rgb565(190, 186, 176);
const std::uint16_t kPark = Rgb565(170, 214, 150);
const std::uint16_t kWater = Rgb565(150, 190, 235);
const std::uint16_t kRoute = Rgb565(40, 110, 230);
const std::uint16_t kArrow = Rgb565(230, 40, 40);
const std::uint16_t kBar = Rgb565(40, 44, 52);

constexpr int kMapBottom = kStreetBar.top;
constexpr int kRoadWidth = 16;
constexpr int kAvenues[] = {180, 460, 660};  // left edges of the roads running north
constexpr int kStreets[] = {100, 260};       // top edges of the roads running east

struct Point {
  int x;
  int y;
};
// The route runs 8 pixels inside the 16-pixel roads: the avenue at 180 gives x 188, the street at
// 260 gives y 268.
constexpr Point kRoutePoints[] = {{188, 419}, {188, 268}, {468, 268}, {468, 108}, {668, 108}};
constexpr int kRouteWidth = 7;
constexpr Point kArrowTip = {188, 330};
constexpr int kArrowLength = 40;

void DrawRoad(std::uint16_t* buffer, const PixRect& road) {
  // The edge is one pixel larger on each side and goes first, so the road leaves only a thin
  // border of it.
  DD_BrushRect(buffer, {road.left - 1, road.top - 1, road.right + 1, road.bottom + 1}, kRoadEdge);
  DD_BrushRect(buffer, road, kRoad);
}

// A triangle pointing up from its tip, widening by one pixel on each side per row.
void DrawArrow(std::uint16_t* buffer) {
  for (int row = 0; row < kArrowLength; ++row) {
    // The width grows by two pixels every second row: rows 0 and 1 are 1 pixel wide, rows 38 and
    // 39 are 39.
    const int half = row / 2;
    const int y = kArrowTip.y + row;
    DD_BrushRect(buffer, {kArrowTip.x - half, y, kArrowTip.x + half + 1, y + 1}, kArrow);
  }
}

}  // namespace

std::span<const MapSample> MapSamples() {
  // The points keep clear of later layers: the road sample at x 350 lies left of the route, which
  // joins that street at x 468.
  static const MapSample samples[] = {
      {60, 40, kBlock, "block"},  {350, 108, kRoad, "road"},   {590, 190, kPark, "park"},
      {750, 360, kWater, "water"}, {300, 268, kRoute, "route"}, {188, 355, kArrow, "arrow"},
      {20, 450, kBar, "street bar"},
  };
  return samples;
}

// Bresenham's line with a square set at each step. The squares reach past both ends by about half
// the thickness, and equal end points give a single square.
void DrawThickLine(std::uint16_t* buffer, int x0, int y0, int x1, int y1, int thickness, std::uint16_t colour) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1;
  const int stepY = y0 < y1 ? 1 : -1;
  const int before = thickness / 2;
  int error = dx + dy;
  for (;;) {
    DD_BrushRect(buffer, {x0 - before, y0 - before, x0 - before + thickness, y0 - before + thickness}, colour);
    if (x0 == x1 && y0 == y1) return;
    // Taken once, before either change, so both tests can pass and make a diagonal step. From (0,
    // 400) to (420, 0) the error starts at 20, doubled is 40, and the first step goes to (1, 399).
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x0 += stepX;
    }
    if (doubled <= dx) {
      error += dx;
      y0 += stepY;
    }
  }
}

void DrawMapPicture(std::uint16_t* buffer) {
  DD_BrushRect(buffer, {0, 0, 800, kMapBottom}, kBlock);
  DD_BrushRect(buffer, {540, 140, 640, 240}, kPark);
  DD_BrushRect(buffer, {700, 300, 800, kMapBottom}, kWater);
  for (int top : kStreets) DrawRoad(buffer, {0, top, 800, top + kRoadWidth});
  for (int left : kAvenues) DrawRoad(buffer, {left, 0, left + kRoadWidth, kMapBottom});
  // An old road across the grid.
  DrawThickLine(buffer, 0, 400, 420, 0, 10, kRoadEdge);
  // The same line two pixels thinner, which leaves one pixel of edge on each side.
  DrawThickLine(buffer, 0, 400, 420, 0, 8, kRoad);
  for (std::size_t i = 1; i < std::size(kRoutePoints); ++i) {
    const Point& from = kRoutePoints[i - 1];
    const Point& to = kRoutePoints[i];
    DrawThickLine(buffer, from.x, from.y, to.x, to.y, kRouteWidth, kRoute);
  }
  DrawArrow(buffer);
  // Also covers the route's first squares, which reach down to row 422.
  DD_BrushRect(buffer, kStreetBar, kBar);
}

}  // namespace sim::navi
