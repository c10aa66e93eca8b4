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

// The end of a presented paint. The video comes on the screen last: a touch that comes once it is
// there finds the screen ready to open its bar.
void PresentOsd() {
  PresentAndRelease();
  Movix().VideoOsdPending = 0;
  Movix().BarShown = 0;
  SetShowHardwareWin(1, 1);
}

// Draws without presenting; DrawVideoOsd does that afterwards through PresentOsd. The caption is
// drawn with and without a picture.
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
  // At a count of 9 only the dark fill and the caption show; at 10 the block and its text join
  // them.
  if (!state.VideoShown && state.NoSignalCount >= NO_SIGNAL_PASSES) {
    ShowAtlasBlock(0, 2173, skin.Icons[16]);
    const SkinText& text = skin.Texts[5];
    CreateOsdTextTexture(text, nullptr, 0, 2);
    // In Russian the text starts 36 pixels further left than the skin places it.
    OSD_DrawTexture(state.CurLanguage == LANGUAGE_RUSSIAN ? text.x - 36 : text.x, text.y, 2);
  }
}

}  // namespace

// The first case that fits wins: the camera, whatever notice is set; then a message or a notice;
// then nothing to show; last the blocked notice alone. For example, kind 3 in byte 0x55 under 0xE0
// is a message, while kind 9 counts as none.
void DrawVideoOsd() {
  MovixState& state = Movix();
  BeginVideoPaint();
  const std::uint8_t kind = state.MediaStatus[0x55];
  if (state.LastModeCode == MODE_CAMERA) {
    CameraScreen();
  } else if ((kind != 0 && kind != 9 && state.LastModeCode == MODE_MEDIA) || state.NoticeIndex != NO_VALUE) {
    InitOsdWindow(CurrentColour());
    if (VideoBlocked()) {
      FillDark();
      VideoWindow(0);
      BlockedNotice(2, 3);
    } else {
      OSDWin_Clear();
      VideoWindow(1);
    }
    // A notice takes precedence over a message that is due at the same time.
    if (state.NoticeIndex == NO_VALUE) MessageLine();
    else NoticePanel(1);
  } else if (!VideoBlocked()) {
    NothingToShow(SCREEN_DISC_BAR);
    // Returning here skips PresentOsd, which would put up an OSD with nothing painted for it.
    return;
  } else {
    InitOsdWindow(CurrentColour());
    FillDark();
    VideoWindow(0);
    BlockedNotice(2, 3);
  }
  PresentOsd();
}

// Only a notice gives this screen something to paint; message kinds play no part here.
void DrawVideoStatus() {
  MovixState& state = Movix();
  BeginVideoPaint();
  if (state.NoticeIndex != NO_VALUE) {
    OSDWin_Clear();
    VideoWindow(1);
    InitOsdWindow(CurrentColour());
    NoticePanel(1);
    PresentOsd();
    return;
  }
  NothingToShow(SCREEN_DISC_BAR);
}

}  // namespace movix
