#pragma once
// The copier's drawing on device contexts: a capture of the window into a memory surface, bitmaps
// drawn at a place, and the spinner's frame.
#include "platform/win/bitmaps.h"
#include "platform/win/device_context.h"

namespace refitter {

// A memory context holding a bitmap of width x height with what the window context shows at
// (x, y); free it with FreeSurface.
struct Surface {
  win::DeviceContext context = 0;
  win::Bitmap bitmap = 0;
  int width = 0;
  int height = 0;
};
Surface WindowCapture(win::DeviceContext window, int x, int y, int width, int height);
void FreeSurface(Surface& surface);

// Draws a bitmap with its top-left corner at (x, y) of the context.
void BG_BmpDisplayXY(win::DeviceContext context, win::Bitmap bitmap, int x, int y);

// The spinner frame at its place on the window.
void DrawSpinnerFrame(win::DeviceContext window, win::Bitmap frame);

}  // namespace refitter
