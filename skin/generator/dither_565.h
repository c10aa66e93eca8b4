#pragma once
// The unit's screen keeps 5 bits of red and blue and 6 of green, dropping the low bits of each
// 8-bit channel. A dark gradient then falls into visible bands; an ordered dither spreads each
// channel's dropped part over neighbouring pixels, so the bands vanish and the average colour stays.
#include <cairo.h>

namespace skingen {

// Dithers an image surface in place (any other surface is left alone, as when only checking).
void DitherFor565(cairo_surface_t* surface);

}  // namespace skingen
