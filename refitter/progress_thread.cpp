// The progress screen: the first paint (background, spinner, "App.vrk Upgrading...") and, once the
// worker has finished, the end texts, each under the DrawingMutex.
#include "platform/kernel/event.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/wait.h"
#include "platform/win/resources.h"
#include "platform/win/timers.h"
#include "refitter/ce_shell_dlg.h"
#include "refitter/refitter_images.h"
#include "refitter/spinner_paint.h"

namespace refitter {
namespace {

// Both places are 500 x 40 pixels: 648 - 148 by 391 - 351 here.
constexpr PixRect kStatusRect{148, 351, 648, 391};
constexpr PixRect kNoticeRect{153, 94, 653, 134};
constexpr win::Colour kEndFill = win::RgbColour(42, 53, 61);

// Composes the whole screen in a memory surface and copies it to the window in one go, so the
// window never shows the background without spinner or text. The spinner timer starts only after
// that.
void FirstPaint(CCeShellDlg& dialog, win::DeviceContext window) {
  Surface surface = WindowCapture(window, 0, 0, dialog.ScreenWidth, dialog.ScreenHeight);
  const win::Bitmap background = win::LoadBitmapResource(win::ProgramInstance(), IDB_BACKGROUND);
  BG_BmpDisplayXY(surface.context, background, 0, 0);
  BG_BmpDisplayXY(surface.context, dialog.Spinner[0], kSpinnerX, kSpinnerY);
  DrawCenteredText(surface.context, u"App.vrk Upgrading...", 0, kStatusRect);
  win::CopyPixels(window, 0, 0, surface.width, surface.height, surface.context, 0, 0);
  FreeSurface(surface);
  win::DeleteBitmap(background);
  // The frame the next tick shows.
  dialog.SpinnerStep = 1;
  win::SetWindowTimer(dialog.Window, kSpinnerTimer, kSpinnerPeriodMs);
}

// One end text on its fill, in a 500 x 40 surface copied to the rectangle's place.
void EndText(win::DeviceContext window, const PixRect& rect, std::u16string_view text, std::uint32_t flags) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  Surface surface = WindowCapture(window, rect.left, rect.top, width, height);
  win::FillRectangle(surface.context, {0, 0, width, height}, kEndFill);
  // The surface begins at the rectangle's own corner, so the text is placed from the surface's
  // origin and not at the rectangle's window position.
  DrawCenteredText(surface.context, text, flags | kTextAtOrigin, rect);
  win::CopyPixels(window, rect.left, rect.top, width, height, surface.context, 0, 0);
  FreeSurface(surface);
}

// Stops the spinner timer first, then paints the result and the notice. EndShown is set last and
// keeps later wakes from painting them again.
void EndPaint(CCeShellDlg& dialog, win::DeviceContext window) {
  win::KillWindowTimer(dialog.Window, kSpinnerTimer);
  if (dialog.Installed) {
    EndText(window, kStatusRect, u"Upgrade OK !", 0);
  } else {
    EndText(window, kStatusRect, u"Upgrade Failed !", kTextRed);
  }
  EndText(window, kNoticeRect, u"Pulling out the SD Card and restart!", kTextRed);
  dialog.EndShown = 1;
}

}  // namespace

// Sleeps until UiEvent is set, then does at most one paint under DrawingMutex. If the worker has
// already finished at the first wake, that wake still does the first paint, and the end texts wait
// for another signal.
std::uint32_t ProgressThread() {
  CCeShellDlg& dialog = Dialog();
  for (;;) {
    kernel::WaitForObject(dialog.UiEvent, kernel::kInfinite);
    kernel::WaitForObject(dialog.DrawingMutex, kernel::kInfinite);
    const win::DeviceContext window = win::GetDeviceContext(dialog.Window);
    if (dialog.FirstPaint) {
      // Cleared before painting, so the first screen is drawn once.
      dialog.FirstPaint = 0;
      FirstPaint(dialog, window);
    } else if (dialog.WorkerFinished && !dialog.EndShown) {
      EndPaint(dialog, window);
    }
    win::ReleaseDeviceContext(dialog.Window, window);
    kernel::ReleaseMutex(dialog.DrawingMutex);
  }
}

}  // namespace refitter
