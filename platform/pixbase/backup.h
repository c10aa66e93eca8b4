#pragma once
#include <cstdint>

#include "platform/pixbase/pix_rect.h"

namespace pixbase {

inline constexpr int kBackupCount = 4;

// Forgets every kept rectangle (DD_ReleaseAllObjects).
void ReleaseBackups();

}  // namespace pixbase

// Keeps the pixels of `area` of `buffer` as backup `number` (0..3), to be painted back by
// DD_DrawBackupImg. `area` is read as {x, y, width, height} and clipped at the buffer's edges; an
// area with no pixel on the screen keeps nothing. 1 when pixels were kept, 0 otherwise (also for a
// number outside 0..3).
int DD_SaveBackupImg(const uint16_t* buffer, const PixRect& area, int number);

// Paints backup `number` back into `buffer` where it was taken: 1, or 0 when nothing is kept.
int DD_DrawBackupImg(uint16_t* buffer, int number);
