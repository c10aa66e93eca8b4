#include "skin/generator/dither_565.h"

#include <algorithm>
#include <cstdint>

namespace skingen {
namespace {

// The 4 by 4 Bayer matrix: thresholds 0..15 spread evenly over every 2 by 2 and 4 by 4 square.
constexpr uint8_t kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Adds the pixel's threshold, scaled to the part the screen drops (`step` of 8 or 4), before the
// truncation drops it.
uint32_t Dithered(uint32_t channel, uint32_t threshold, uint32_t step) {
  return std::min<uint32_t>(255, channel + threshold * step / 16);
}

}  // namespace

void DitherFor565(cairo_surface_t* surface) {
  if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
    return;
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t pixel = row[x];
      if ((pixel >> 24) != 0xFF) continue;  // only opaque pixels: premultiplied ones would shift colour
      const uint32_t t = kBayer[y & 3][x & 3];
      const uint32_t r = Dithered((pixel >> 16) & 0xFF, t, 8);
      const uint32_t g = Dithered((pixel >> 8) & 0xFF, t, 4);
      const uint32_t b = Dithered(pixel & 0xFF, t, 8);
      row[x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace skingen
