#pragma once
#include <cstdint>

// Blends width x height pixels of `source` over `target` (both packed rows of that width) by
// alpha/32: each channel becomes (source * alpha + target * (32 - alpha)) / 32, truncated, so
// alpha 32 copies the source. With no source the target is blended towards black: alpha 16 halves
// it. Alpha below 0 counts as 0, above 32 as 32. Nothing is done for a missing target, a width or
// height of 0 or less, or more pixels than a screen holds. The last argument is not used.
// 1 when the pixels were blended, 0 otherwise.
int SW_Mem_AlphaBlend(uint16_t* target, const uint16_t* source, int width, int height, int alpha, int unused);
