#pragma once
#include <cstdint>

#include "platform/pixbase/pix_rect.h"

// Fills {left, top, right, bottom} of `buffer` (right and bottom outside) with an RGB565 colour,
// clipped at the buffer's edges. 1 when a pixel was filled, 0 otherwise.
int DD_BrushRect(uint16_t* buffer, const PixRect& rect, uint16_t colour);
