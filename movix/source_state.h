#pragma once
// The screen choice and the camera preview's state machine, shared by the receive thread, the
// painters and the button actions.
#include <cstdint>

namespace movix {

// Screens (ScreenKind values).
enum : std::uint32_t {
  SCREEN_NONE = 0,
  SCREEN_DISC_BAR = 3,
  SCREEN_VOLUME = 6,
  SCREEN_VIDEO = 7,
  SCREEN_IPOD_VIDEO = 8,
  SCREEN_AV_BAR = 9,
  SCREEN_AV_NO_VIDEO = 10,
  SCREEN_IPOD_NO_VIDEO = 11,
  SCREEN_IPOD_BAR = 12,
  SCREEN_DISC_NOTICE = 13,
  SCREEN_MIRROR_VIDEO = 18,
  SCREEN_SKIN_PAGE = 19,
  SCREEN_MIRROR_SIDE = 20,
  SCREEN_MIRROR_BAR = 21,
};

// Preview steps of CameraPreviewState.
enum : std::uint32_t {
  PREVIEW_SELECT = 1,
  PREVIEW_STOP = 2,
  PREVIEW_ON = 3,
  PREVIEW_STOP_ON_SOURCE_CHANGE = 4,
  PREVIEW_SETTLE = 5,
};

// Nothing when `kind` is the screen shown and `force` is 0; else the screen changes, a repaint is
// asked for, and Frozen, the touch counter and the seek drag are cleared.
void SetScreen(std::uint32_t kind, int force);

// 0 when `selector` is in force already (nothing changes); else a new source: its detection starts
// over (1).
int ResetSourceState(std::uint32_t selector);

// 0 when `state` is the preview's state already; else 1 after its step. The check, the request and
// the state's write are one step under a lock of their own, held for that step only.
int CameraPreviewState(std::uint32_t state);

// A detection pause of `limit` wake-ups after this one.
void BeginSettle(std::uint32_t count, std::uint32_t limit);

}  // namespace movix
