#pragma once
#include <cstdint>

namespace pixbase {

// One image's pixels where they lie (in the image map, or a buffer of the caller): width x height
// RGB565 pixels, rows top first, and the alpha bytes in the same order, or none for an opaque image.
// An image of palette indexes (the OSD layer's) has `indexes` in place of both.
struct ImageView {
  int width = 0;
  int height = 0;
  const uint16_t* colour = nullptr;
  const uint8_t* alpha = nullptr;
  const uint8_t* indexes = nullptr;
};

}  // namespace pixbase
