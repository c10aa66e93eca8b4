#pragma once
// The drawing surfaces of a process: the GUI buffer (the off-screen picture of a first paint, the
// source of its fade-in) and the drawing buffer (the picture DD_Show puts on the unit screen).
// Both are kScreenWidth x kScreenHeight RGB565 pixels, rows of 1600 bytes, and keep their address
// for the life of the process.
#include <cstdint>

uint16_t* DD_GetGuiBuffer();
uint16_t* DD_GetBufferAddr();

// Ends a paint into the drawing buffer; the buffer stays valid.
void DD_ReleaseBuffer();

// Copies the drawing buffer to the unit screen.
void DD_Show();

// DD_ReleaseBuffer, then DD_Show.
void DD_ReleaseBufferAndShow();

// Starts the display for the program's window (its handle); DD_GetInitState is then non-zero.
// Always 1.
int DD_Init(uint32_t window);
int DD_GetInitState();

// Releases the process's drawing objects when its program is hidden: the saved screen image, the
// backup rectangles and the text textures. The buffers stay. DD_GetInitState is 0 afterwards, so
// the next show starts the display again with DD_Init.
void DD_ReleaseAllObjects();
