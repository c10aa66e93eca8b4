#pragma once
#include <cstdint>

// A rectangle as the programs pass it to the drawing calls. DD_BrushRect and the texture calls read
// it as {left, top, right, bottom} with the right and bottom edges outside the rectangle;
// DD_SaveBackupImg reads the same four fields as {x, y, width, height}.
struct PixRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};
