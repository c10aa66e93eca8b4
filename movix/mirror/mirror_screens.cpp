// The mirror box's screens over the phone's picture: 18 (the video with its notices), 20 (the side
// buttons) and 21 (the control bar).
#include "movix/bars/bar_painters.h"
#include "movix/bars/bar_parts.h"
#include "movix/movix_skin.h"
#include "movix/movix_state.h"
#include "movix/osd/osd_core.h"
#include "movix/osd/osd_text.h"
#include "movix/osd/painters.h"
#include "movix/source_state.h"
#include "platform/pixbase/display_driver.h"
#include "platform/pixbase/osd_window.h"

namespace movix {
namespace {

// The SystemConfig flag bits of the mirror box's links (kept by the launcher from BlueTooth).
constexpr std::uint32_t FLAG_MIRROR_LINK = 0x1000;
constexpr std::uint32_t FLAG_MIRROR_SECOND = 0x2000;
constexpr std::uint32_t FLAG_MIRROR_KEYS = 0x4000;
constexpr std::uint32_t FLAG_MIRROR_PHONE = 0x8000;
constexpr int STRIP_WIDTH = 80;

// The blocked video's dark fill and notice, or the video under a clear window.
void BlockedOrClear() {
  if (VideoBlocked()) {
    FillDark();
    VideoWindow(0);
    BlockedNotice(2, 3);
  } else {
    OSDWin_Clear();
    VideoWindow(1);
  }
}

}  // namespace

void DrawMirrorScreen() {
  MovixState& state = Movix();
  BeginVideoPaint();
  if (state.NoticeIndex == NO_VALUE && !VideoBlocked()) {
    NothingToShow(SCREEN_MIRROR_SIDE);
    return;
  }
  InitOsdWindow(CurrentColour());
  if (state.NoticeIndex == NO_VALUE) {
    FillDark();
    VideoWindow(0);
    BlockedNotice(2, 3);
    PresentAndRelease();
  } else {
    BlockedOrClear();
    if (NoticeHasPanelEntry(state.NoticeIndex)) NoticePanel(7);
    OSDWin_Show();
  }
  SetShowHardwareWin(1, 1);
  state.VideoOsdPending = 0;
  state.BarShown = 0;
}

void DrawMirrorBar() {
  MovixState& state = Movix();
  const MovixSkin& skin = Skin();
  const StatusBlock& media = state.MediaStatus;
  state.BarShown = 1;
  InitOsdWindow(CurrentColour());
  BlockedOrClear();
  DrawTopBar(media, ModeButtonArt{state.VideoShown != 0 ? 380 : 0, true});
  DrawTopBarPressed(media, state.PenDownButton & 0xFFFF);
  CreateOsdTextTexture(skin.Texts[43], nullptr, 0, 2);
  CreateOsdTextTexture(skin.Texts[44], nullptr, 0, 3);
  const SkinIcon& notice = skin.Icons[13];
  ShowAtlasAt(380, 2173, notice.x + 12, notice.y - 32, notice.width, notice.height);
  DrawOsdTextAt(skin.Texts[43], 2);
  DrawOsdTextAt(skin.Texts[44], 3);
  // The slots stay until the next paint's texts replace them.
  OSDWin_Show();
  SetShowHardwareWin(1, 1);
}

void DrawMirrorSideBar(std::uint32_t pressed) {
  const std::uint32_t flags = Movix().Config.FlagWord;
  BlockedOrClear();
  ShowAtlasAt(0, 3628, 0, 0, STRIP_WIDTH, 480);
  if (pressed == 1) ShowAtlasAt(184, 3628, 0, 0, STRIP_WIDTH, 240);
  if (pressed == 2) ShowAtlasAt(184, 3868, 0, 240, STRIP_WIDTH, 240);
  if ((flags & (FLAG_MIRROR_LINK | FLAG_MIRROR_SECOND | FLAG_MIRROR_KEYS | FLAG_MIRROR_PHONE)) != 0) {
    ShowAtlasAt(0, 4272, STRIP_WIDTH, 0, 640, 45);
    if ((flags & FLAG_MIRROR_LINK) == 0) ShowAtlasAt(200, 4272, 108, 0, 50, 45);
    if ((flags & FLAG_MIRROR_PHONE) == 0) ShowAtlasAt(200, 4272, 172, 0, 50, 45);
  }
  if ((flags & FLAG_MIRROR_KEYS) != 0) {
    ShowAtlasAt(96, 3628, 800 - STRIP_WIDTH, 0, STRIP_WIDTH, 480);
    if (pressed >= 3 && pressed <= 5) {
      const int third = static_cast<int>(pressed) - 3;
      ShowAtlasAt(280, 3628 + 160 * third, 800 - STRIP_WIDTH, 160 * third, STRIP_WIDTH, 160);
    }
  }
  PresentAndRelease();
}

}  // namespace movix
