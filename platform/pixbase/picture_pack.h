#pragma once
// The demonstration's picture pack (picture_pack_format.h): its index loaded once and kept, its
// data file opened by the program and passed to every draw, each picture decompressed by the
// decompression library "lzip.dll" when it is drawn.
#include <cstdint>
#include <cstdio>

// Loads the picture index at the unit path (narrow, UTF-8) and the decompression library: 1 on
// success; 0, with a debug line saying why and no pictures, for a missing or damaged index or a
// missing library. A load replaces the index loaded before.
int Demo_ImageResLoad(const char* indexPath);

// Forgets the index and frees the decompression library.
void Demo_ImageResUnLoad();

// Draws the picture `name` of the loaded index, its stream read from `dataFile` (the open data
// file), with its top left corner at (x, y) into `buffer` (a drawing buffer of the screen's size),
// clipped at every edge; `mode` as DD_DrawUiObject's (draw_modes.h). A full-screen opaque picture
// at (0, 0) is decompressed straight into the buffer. 1 when the picture was drawn, also partly;
// 0 when nothing was drawn: no buffer, no name, "@", no picture on the screen, or (with one debug
// line per name) a name the index does not hold, no data file, or a stream that lies outside the
// file, states another size than the picture's or does not decompress.
int Demo_DrawUiObject(uint16_t* buffer, const char16_t* name, std::FILE* dataFile, int x, int y, uint32_t mode);
