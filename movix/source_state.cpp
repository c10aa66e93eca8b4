/*
 * Keeps the choice of screen and the preview's progress in the shared state that Movix() returns.
 * SetScreen paints nothing; it sets NeedRedraw for the dispatcher. A new input selector puts
 * NO_VALUE in PreviewState, so a step already done for the old source is carried out again for the
 * new one.
 */
#include "movix/source_state.h"

#include <mutex>

#include "movix/camera_ops.h"
#include "movix/movix_state.h"

namespace movix {
namespace {

// Taken by CameraPreviewState alone: the painters call it under the DrawingMutex, and nothing
// takes the DrawingMutex while holding this one.
std::mutex& PreviewLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

void SetScreen(std::uint32_t kind, int force) {
  MovixState& state = Movix();
  if (kind == state.ScreenKind && force == 0) return;
  state.PrevScreenKind = state.ScreenKind;
  state.ScreenKind = kind;
  state.NeedRedraw = 1;
  state.Frozen = 0;
  state.TouchCount = 0;
  state.SeekDrag = 0;
}

int ResetSourceState(std::uint32_t selector) {
  MovixState& state = Movix();
  if (selector == state.InputSelector) return 0;
  state.InputSelector = selector;
  state.NoSignalCount = 0;
  state.PreviewState = NO_VALUE;
  state.VideoShown = 0;
  state.OsdPainted = 0;
  state.SettleCount = 0;
  state.SettleActive = 0;
  state.SettleLimit = 0;
  return 1;
}

void BeginSettle(std::uint32_t count, std::uint32_t limit) {
  MovixState& state = Movix();
  state.SettleActive = 1;
  state.SettleCount = count;
  state.SettleLimit = limit;
}

int CameraPreviewState(std::uint32_t step) {
  std::lock_guard guard(PreviewLock());
  MovixState& state = Movix();
  if (step == state.PreviewState) return 0;
  switch (step) {
    case PREVIEW_SELECT:
      BeginSettle(0, 1);
      CamSelect();
      // No step has the number 0, so a repeated PREVIEW_SELECT is not turned away: it selects the
      // camera and starts the pause again.
      state.PreviewState = 0;
      break;
    case PREVIEW_STOP:
      CamStopEx();
      state.PreviewState = PREVIEW_STOP;
      break;
    case PREVIEW_ON:
      state.VideoShown = static_cast<std::uint32_t>(CamPreviewOn());
      state.PreviewState = PREVIEW_ON;
      break;
    case PREVIEW_STOP_ON_SOURCE_CHANGE:
      CamStop();
      // Recorded as PREVIEW_STOP, so a PREVIEW_STOP that follows returns 0 without calling
      // CamStopEx.
      state.PreviewState = PREVIEW_STOP;
      break;
    case PREVIEW_SETTLE:
      BeginSettle(0, 1);
      state.PreviewState = 0;
      break;
    default:
      break;
  }
  return 1;
}

}  // namespace movix
