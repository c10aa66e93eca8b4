// Screens 7 (video with notices) and 8 (iPod video with notices).
#include "movix/movix_state.h"
#include "movix/osd/osd_core.h"
#include "movix/osd/osd_text.h"
#include "movix/osd/painters.h"
#include "movix/movix_skin.h"
#include "movix/source_state.h"
#include "platform/pixbase/display_driver.h"
#include "platform/pixbase/osd_window.h"

namespace movix {
namespace {

constexpr std::uint32_t MODE_MEDIA = 0xE0;
constexpr std::uint32_t MODE_CAMERA = 0xE3;
constexpr std::uint32_t LANGUAGE_RUSSIAN = 5;
constexpr std::uint32_t NO_SIGNAL_PASSES = 10;

// Step 1 of both: the video painters switch the preview on.
void BeginVideoPaint() {
  MovixState& state = Movix();
  state.NeedRedraw = 0;
  state.OsdPainted = 1;
  if (state.VideoShown) CameraPreviewState(PREVIEW_ON);
}

// The end of a presented paint.
void PresentOsd() {
  OSDWin_Show();
  OSDWin_ReleaseAllTexture();
  SetShowHardwareWin(1, 1);
  Movix().VideoOsdPending = 0;
  Movix().BarShown = 0;
}

// Nothing over the video: the OSD comes down (closed when coming back from the disc bar).
void NothingToShow() {
  MovixState& state = Movix();
  SetShowHardwareWin(1, 0);
  if (state.PrevScreenKind == SCREEN_DISC_BAR) {
    state.OsdWindowReady = 0;
    OSD_Close();
  }
  state.VideoOsdPending = 0;
  state.BarShown = 0;
}

bool Blocked() { return (Movix().VideoBlockByte & 0x80) != 0; }

void CameraScreen() {
  const MovixState& state = Movix();
  const MovixSkin& skin = Skin();
  SetShowHardwareWin(1, 0);
  if (state.VideoShown) {
    OSDWin_Clear();
    VideoWindow(1);
  } else {
    FillDark();
    VideoWindow(0);
  }
  InitOsdWindow(CurrentColour());
  CreateOsdTextTexture(skin.Texts[8], nullptr, 0, 0);
  DrawOsdTextAt(skin.Texts[8], 0);
  if (!state.VideoShown && state.NoSignalCount >= NO_SIGNAL_PASSES) {
    ShowAtlasBlock(0, 2173, skin.Icons[16]);
    const SkinText& text = skin.Texts[5];
    CreateOsdTextTexture(text, nullptr, 0, 2);
    OSD_DrawTexture(state.CurLanguage == LANGUAGE_RUSSIAN ? text.x - 36 : text.x, text.y, 2);
  }
}

}  // namespace

void DrawVideoOsd() {
  MovixState& state = Movix();
  BeginVideoPaint();
  const std::uint8_t kind = state.MediaStatus[0x55];
  if (state.LastModeCode == MODE_CAMERA) {
    CameraScreen();
  } else if ((kind != 0 && kind != 9 && state.LastModeCode == MODE_MEDIA) || state.NoticeIndex != NO_VALUE) {
    InitOsdWindow(CurrentColour());
    if (Blocked()) {
      FillDark();
      VideoWindow(0);
      BlockedNotice(2, 3);
    } else {
      OSDWin_Clear();
      VideoWindow(1);
    }
    if (state.NoticeIndex == NO_VALUE) MessageLine();
    else NoticePanel();
  } else if (!Blocked()) {
    VideoWindow(1);
    NothingToShow();
    return;
  } else {
    InitOsdWindow(CurrentColour());
    FillDark();
    VideoWindow(0);
    BlockedNotice(2, 3);
  }
  PresentOsd();
}

void DrawVideoStatus() {
  MovixState& state = Movix();
  BeginVideoPaint();
  if (state.NoticeIndex != NO_VALUE) {
    OSDWin_Clear();
    VideoWindow(1);
    InitOsdWindow(CurrentColour());
    NoticePanel();
    PresentOsd();
    return;
  }
  VideoWindow(1);
  NothingToShow();
}

}  // namespace movix
