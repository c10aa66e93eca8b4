#pragma once
#include <cstdint>

#include "platform/pixbase/pix_rect.h"
#include "platform/pixbase/text_image.h"

namespace pixbase {

// A texture colour 0x00BBGGRR (red in the low byte) in RGB565.
std::uint16_t TextColour565(std::uint32_t colour);

// Blends `colour` over a screen-sized RGB565 buffer by the image's coverage, the image's top-left
// corner at (x, y), touching only pixels inside `clip` (which lies within the screen). Full coverage
// gives the colour itself; no coverage leaves the buffer's pixel.
void BlendTextImage(std::uint16_t* buffer, const TextImage& image, int x, int y, const PixRect& clip,
                    std::uint16_t colour);

}  // namespace pixbase
