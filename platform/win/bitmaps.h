#pragma once
// Bitmaps: a program's bitmap resources (registered at its start from data built into it, loaded
// by id) and bitmaps made for memory device contexts. Both are RGB565 images of this process.
#include <cstdint>
#include <span>

#include "platform/win/resources.h"

namespace win {

using Bitmap = std::uint32_t;  // 0 is none

// Registers bitmap resource `id` of this program: width x height RGB565 pixels, row by row, kept
// by reference (the data lives as long as the program). False for pixels that do not fill it.
bool SetBitmapResource(std::uint32_t id, int width, int height, std::span<const std::uint16_t> pixels);

// A new bitmap holding a copy of resource `id`; 0 when the program has none (a debug line).
Bitmap LoadBitmapResource(Instance instance, std::uint32_t id);

// A new bitmap of the size, black; 0 for a size out of 1..4096.
Bitmap CreateBitmapOfSize(int width, int height);

// Frees a bitmap; false for none. A bitmap selected into a context must not be freed.
bool DeleteBitmap(Bitmap bitmap);

// The bitmap's size and pixels (row by row, width a row); false for none.
struct BitmapPixels {
  int width = 0;
  int height = 0;
  std::uint16_t* pixels = nullptr;
};
bool LockBitmap(Bitmap bitmap, BitmapPixels* out);

}  // namespace win
