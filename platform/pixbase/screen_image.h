#pragma once
#include <cstdint>

// Keeps a screen-sized picture for DD_RestoreScreenImage: with no buffer the picture now on the
// unit screen (whichever program showed it), else the buffer's. Replaces what was kept. Always 1.
int DD_SaveScreenImage(const uint16_t* buffer);

// Copies the kept picture into `buffer`: 1, or 0 with the buffer unchanged when nothing is kept.
int DD_RestoreScreenImage(uint16_t* buffer);

namespace pixbase {

// Forgets the kept picture (DD_ReleaseAllObjects).
void ReleaseSavedScreenImage();

}  // namespace pixbase
