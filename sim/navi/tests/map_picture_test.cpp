#include "sim/navi/map_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/pixbase/screen_size.h"

namespace sim::navi {
namespace {

using Buffer = std::vector<std::uint16_t>;

Buffer Blank() { return Buffer(pixbase::kScreenPixels, 0); }
std::uint16_t At(const Buffer& buffer, int x, int y) { return buffer[std::size_t(y) * pixbase::kScreenWidth + x]; }

TEST(MapPicture, EverySampledPlaceHasItsColourAndTheColoursDiffer) {
  Buffer buffer = Blank();
  DrawMapPicture(buffer.data());
  const auto samples = MapSamples();
  for (const MapSample& sample : samples) {
    EXPECT_EQ(At(buffer, sample.x, sample.y), sample.colour) << sample.what;
  }
  for (std::size_t i = 0; i < samples.size(); ++i) {
    for (std::size_t j = i + 1; j < samples.size(); ++j) {
      EXPECT_NE(samples[i].colour, samples[j].colour) << samples[i].what << " and " << samples[j].what;
    }
  }
  EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0), 0) << "the map covers the whole screen";
}

TEST(ThickLine, CoversBothEndsAndOnlyWhatItShould) {
  struct Case {
    int x0, y0, x1, y1, thickness;
    std::size_t pixels;  // how many it fills, off the buffer's edges not counted
  } cases[] = {
      {10, 10, 10, 10, 1, 1},     // one point
      {10, 10, 19, 10, 1, 10},    // east
      {19, 10, 10, 10, 1, 10},    // west
      {10, 10, 10, 29, 1, 20},    // south
      {10, 10, 14, 14, 1, 5},     // diagonal: one pixel a step
      {10, 10, 19, 10, 3, 36},    // thick east: three rows, a pixel past each end
      {0, 0, 4, 0, 3, 12},        // a row off the top, a column off the left
      {799, 479, 799, 479, 3, 4},  // the last corner, the rest off the edges
  };
  for (const Case& c : cases) {
    Buffer buffer = Blank();
    DrawThickLine(buffer.data(), c.x0, c.y0, c.x1, c.y1, c.thickness, 0xFFFF);
    EXPECT_EQ(At(buffer, c.x0, c.y0), 0xFFFF);
    EXPECT_EQ(At(buffer, c.x1, c.y1), 0xFFFF);
    EXPECT_EQ(static_cast<std::size_t>(std::count(buffer.begin(), buffer.end(), 0xFFFF)), c.pixels)
        << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1 << " thickness " << c.thickness;
  }
}

}  // namespace
}  // namespace sim::navi
