#pragma once
// The unit's background buffer. The launcher loads the background index bg.pak (an image pack
// index whose image data is the file bg.dat, stored as it is) and draws one of its images into the
// buffer whenever the background changes; every program copies the buffer under its screens.
#include <cstddef>
#include <cstdint>

namespace pixbase {

// The handle of the unit's one background buffer.
inline constexpr uint32_t kBackgroundBufferHandle = 0x42470001;

// bg.dat may hold at most this much image data (six screen-sized pictures with room to spare).
inline constexpr size_t kMaxBackgroundData = 64u << 20;

// Forgets the loaded background index.
void UnloadBackgroundIndex();

}  // namespace pixbase

// The handle of the unit's background buffer (created by the first call of the unit, opened by
// every later one).
uint32_t Bg_ImageCreateBuffer();

// Loads the background index at `bgPakPath` (a unit path, UTF-8) into this process: 1, or 0 with a
// debug line and no index for a missing or damaged one.
int Bg_ImageResLoad(const char* bgPakPath);

// Draws the background image `recordName` (the Name of a background record of bg.inf) from the
// open file `bgData` (bg.dat, read by position, so its file offset is left as it is) into the
// background buffer: the image at the top left, the rest of the buffer black, the image blended by
// its alpha over black. 1 when drawn; 0 with a debug line and the buffer unchanged for a wrong
// handle, no index, a name the index does not hold, or a file too short for the image.
int Bg_ReleaseObject(uint32_t bgBuffer, const char16_t* recordName, int bgData);

// Copies the background buffer into `buffer`: 1, or 0 for a wrong handle or no buffer.
int Bg_DrawUiObject(uint16_t* buffer, uint32_t bgBuffer);
