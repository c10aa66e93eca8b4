// The music view: its header and tabs, then the page by the music link: the connecting or
// disconnecting notice, the paired list to pick a phone, the start page, or the player. With the
// animation option the player plays a full-screen animation and, after 15 s without a touch in the
// music area, hides its panel and three of its keys.
#include "bluetooth/music/music_view.h"

#include "bluetooth/bt_skin.h"
#include "bluetooth/init_app.h"
#include "bluetooth/main_screen.h"
#include "bluetooth/music/music_parts.h"
#include "bluetooth/music/music_rules.h"
#include "bluetooth/phone/phone_parts.h"
#include "bluetooth/screen_draw.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/screen_size.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t IDLE_MS = 15000;
constexpr std::uint32_t ANIMATION_IMAGES = 10;

bool PlayerShown() { return (Bt().MusicLinkState & 3) == 1; }

bool HeaderShown(bool firstPaint) {
  const BtState& bt = Bt();
  const std::uint8_t list = bt.Status.ListState;
  return !CallUp() && (list == ListIdle || list == ListSearchDone) && bt.Pages.MenuPopup == 0 &&
         bt.Pages.FavouriteEditing == 0 && (firstPaint || bt.Status.ConnectWait == 0);
}

void DrawHeaderKeys(std::uint16_t* buffer, bool both) {
  if (CallUp()) return;
  DrawFlag(buffer, Skin().Flags[0], 0);
  if (both || Bt().MusicLinkState != 1) DrawFlag(buffer, Skin().Flags[1], 0);
}

void DrawHeader(std::uint16_t* buffer, bool firstPaint) {
  const BtSkin& skin = Skin();
  if (HeaderShown(firstPaint)) {
    DrawIcon(buffer, skin.Icons[1]);
    const SkinIcon& tab5 = skin.Buttons1[4];
    const SkinIcon& tab7 = skin.Buttons1[6];
    const SkinIcon& tab8 = skin.Buttons1[7];
    if (PlayerShown() && (!firstPaint || Bt().Status.ListState == ListIdle)) {
      DrawIcon(buffer, skin.Buttons1[4]);
      DrawIcon(buffer, skin.Buttons1[5]);
      if (!IsNoImage(skin.Flashes[11].Name[2])) DrawFlashAt(buffer, skin.Flashes[11], 2, tab7.x, tab7.y);
      DrawFlashAt(buffer, skin.Flashes[10], 2, tab8.x, tab8.y);
    } else {
      DrawFlashAt(buffer, skin.Flashes[10], 0, tab5.x, tab5.y);
      DrawFlashAt(buffer, skin.Flashes[11], firstPaint ? 1 : 0, tab8.x, tab8.y);
    }
  }
  DrawIconAt(buffer, skin.Icons[0], 0, 0);
  DrawHeaderKeys(buffer, false);
}

void DrawTitleAndClock(std::uint16_t* buffer) {
  const BtSkin& skin = Skin();
  DrawSlot(buffer, TextBox(skin.Texts[1].x, skin.Texts[1].y - 6, 300, 1), 0, TITLE_SLOT);
  DrawSlot(buffer, TextBox(skin.Texts[0].x, skin.Texts[0].y - 6, 300, 0), 0, 0);
}

bool AnimationOn() { return MusicAnimationOption() && Bt().MusicLinkState == 1 && Bt().Pages.MenuPopup == 0; }

// Every frame starts from the background. The music view keeps no saved header image of its own:
// a HeaderSaved still set here is the phone view's, whose saved picture holds that view's page, and
// skipping the background for it would leave the phone page's pixels (its title's tail, its keys)
// under the music view's translucent panels. Clearing it also makes the phone view draw its header
// afresh when it comes back, however its last frame and the switch left the shared state.
void ClearBackground(std::uint16_t* buffer) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  p.HeaderSaved = 0;
  p.LastHfState = bt.MusicLinkState;
  if (!AnimationOn()) Bg_DrawUiObject(buffer, DisplayObjects().BackgroundBuffer);
  DrawHeaderKeys(buffer, false);
}

// One frame of the animation behind the player, and the idle measure that hides the panel.
void DrawAnimationFrame(std::uint16_t* buffer) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const std::uint32_t now = kernel::TickCount();
  if (bt.MusicIdleTimerStarted == 0) {
    bt.MusicIdleTimerStarted = 1;
    p.IdleStartTick = now;
    p.MusicIdle = 0;
  }
  if (now - p.IdleStartTick > IDLE_MS) p.MusicIdle = 1;
  if (p.BusyFrame >= ANIMATION_IMAGES) p.BusyFrame = 0;
  if (p.IdleStep % 2 == 0) p.BusyFrame = p.BusyFrame < ANIMATION_IMAGES - 1 ? p.BusyFrame + 1 : 0;
  p.IdleStep = p.IdleStep <= 21 ? p.IdleStep + 1 : 0;
  DD_BrushRect(buffer, {0, 0, pixbase::kScreenWidth, pixbase::kScreenHeight}, 0);
  const auto& flashes = Skin().S4Flashes;
  DrawImage(buffer, flashes[3 + p.BusyFrame / 6].Name[p.BusyFrame % 6], flashes[3].x, flashes[3].y, 1);
  bt.RedrawFlag = 1;
}

void DrawHeaderHighlights(std::uint16_t* buffer) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const BtSkin& skin = Skin();
  if (!CallUp() && (p.HighlightButton == 1 || p.HighlightButton == 2)) {
    DrawFlag(buffer, skin.Flags[p.HighlightButton - 1], 1);
    ClearHighlightOnPenUp();
  }
  if (bt.Status.ConnectWait != 0) return;
  if (bt.MusicLinkState == 1) {
    const bool pressed = p.HighlightButton == 4;
    DrawFlag(buffer, skin.Flags[3], pressed ? 1 : 0);
    if (pressed) ClearHighlightOnPenUp();
  } else {
    const SkinIcon& back = skin.Buttons1[23];
    DrawIconAt(buffer, p.HighlightButton == 24 ? skin.Buttons1[24] : back, back.x, back.y);
    p.MenuPopup = 0;
  }
}

void DrawPage(std::uint16_t* buffer) {
  BtState& bt = Bt();
  const std::uint32_t set = bt.Views.TextureSet;
  const std::uint8_t wait = bt.Status.ConnectWait;
  if (wait != 0) {
    if ((wait == 1 && set == TexturesMusicConnecting) || (wait == 3 && set == TexturesMusicDisconnecting)) {
      DrawNoticeBox(buffer, false, true);
      bt.RedrawFlag = 1;
    }
    return;
  }
  const std::uint8_t music = bt.MusicLinkState;
  if ((music & 2) != 0) {
    DrawPairedRows(buffer, (music & 1) != 0, true);
  } else if (music == 0 && set == TexturesMusicStart) {
    DrawStartPage(buffer, false);
  } else if (music == 1) {
    DrawPlayerPage(buffer);
  }
}

}  // namespace

std::uint16_t* MusicViewFirstPaint() {
  PrepareMusicFirstTexts();
  std::uint16_t* buffer = BeginFirstPaint();
  DrawHeader(buffer, true);
  const BtSkin& skin = Skin();
  if (PlayerShown() && !CallUp() && Bt().Status.ListState == ListIdle) {
    DrawFlag(buffer, skin.Flags[3], 0);
    DrawFlashAt(buffer, skin.Flashes[11], 1, skin.Buttons1[4].x, skin.Buttons1[4].y);
    DrawIcon(buffer, skin.S4Icons[0]);
    DrawIcon(buffer, skin.S4Icons[1]);
    DrawPlayerKeys(buffer, true);
    DrawDeviceNameLine(buffer);
    DrawSlot(buffer, TextBox(skin.Texts[1].x, skin.Texts[1].y - 6, 300, 1), 0, TITLE_SLOT);
  }
  DrawSlot(buffer, TextBox(skin.Texts[0].x, skin.Texts[0].y - 6, 300, 0), 0, 0);
  return buffer;
}

void MusicViewLaterFrame(std::uint16_t* buffer) {
  PrepareMusicTexts();
  ClearBackground(buffer);
  if (AnimationOn()) DrawAnimationFrame(buffer);
  DrawHeader(buffer, false);
  DrawIconAt(buffer, Skin().Icons[0], 0, 0);
  DrawHeaderKeys(buffer, true);
  DrawTitleAndClock(buffer);
  DrawHeaderHighlights(buffer);
  const BtState& bt = Bt();
  if (bt.Status.ListState == ListIdle && bt.Pages.MenuPopup == 0) DrawPage(buffer);
  ClearHighlightOnPenUp();
}

}  // namespace bluetooth
