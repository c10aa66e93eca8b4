/*
 * Registers the dialog, the icon and the built-in pixel arrays under the numbers the program loads
 * them by.
 */
#include <span>

#include "platform/win/bitmaps.h"
#include "platform/win/dialogs.h"
#include "platform/win/resources.h"
#include "refitter/refitter_images.h"

namespace refitter {

void RegisterRefitterResources() {
  // A visible popup without caption or controls; its size is set at start-up.
  win::SetDialogResource(IDD_REFITTER_DIALOG, {win::WS_POPUP | win::WS_VISIBLE, 0, kBackgroundWidth, kBackgroundHeight});
  win::SetIconResource(IDR_MAINFRAME);
  // The pixel arrays are declared without a length, so each span's size is computed from the
  // image's width and height.
  constexpr std::size_t kBackgroundSize = static_cast<std::size_t>(kBackgroundWidth) * kBackgroundHeight;
  win::SetBitmapResource(IDB_BACKGROUND, kBackgroundWidth, kBackgroundHeight, std::span(kBackgroundPixels, kBackgroundSize));
  constexpr std::size_t kFrameSize = static_cast<std::size_t>(kSpinnerWidth) * kSpinnerHeight;
  // Frame k starts k * 19312 pixels (136 x 142) into the array: frame 2 begins at pixel 38624 and
  // becomes bitmap 134.
  for (int k = 0; k < kSpinnerFrames; ++k) {
    win::SetBitmapResource(IDB_SPINNER_FIRST + k, kSpinnerWidth, kSpinnerHeight,
                           std::span(kSpinnerPixels + k * kFrameSize, kFrameSize));
  }
}

}  // namespace refitter
