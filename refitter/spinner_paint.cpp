/*
 * Draws through memory contexts: a bitmap is selected into one, pixels are copied to or from it,
 * and the bitmap is deselected before the context goes.
 */
#include "refitter/spinner_paint.h"

#include "refitter/ce_shell_dlg.h"

namespace refitter {

Surface WindowCapture(win::DeviceContext window, int x, int y, int width, int height) {
  Surface surface{win::CreateMemoryContext(), win::CreateBitmapOfSize(width, height), width, height};
  win::SelectBitmap(surface.context, surface.bitmap);
  win::CopyPixels(surface.context, 0, 0, width, height, window, x, y);
  return surface;
}

void FreeSurface(Surface& surface) {
  // The bitmap is taken out of the context first, so neither is deleted while the other still uses
  // it.
  win::SelectBitmap(surface.context, 0);
  win::DeleteMemoryContext(surface.context);
  win::DeleteBitmap(surface.bitmap);
  surface = Surface{};
}

void BG_BmpDisplayXY(win::DeviceContext context, win::Bitmap bitmap, int x, int y) {
  win::BitmapPixels pixels;
  // The lock supplies the bitmap's width and height for the copy. If it fails, nothing is drawn.
  if (!win::LockBitmap(bitmap, &pixels)) return;
  const win::DeviceContext source = win::CreateMemoryContext();
  win::SelectBitmap(source, bitmap);
  win::CopyPixels(context, x, y, pixels.width, pixels.height, source, 0, 0);
  win::SelectBitmap(source, 0);
  win::DeleteMemoryContext(source);
}

void DrawSpinnerFrame(win::DeviceContext window, win::Bitmap frame) { BG_BmpDisplayXY(window, frame, kSpinnerX, kSpinnerY); }

}  // namespace refitter
