/*
 * Draws the now-playing controls from the current media state, layer by layer: first the resting
 * look of every control, then the pressed look of the highlighted one over it, and last the text
 * that some iPod play states add. Which controls appear depends on the device, on whether the unit
 * controls the iPod, on the audiobook value and on the overlay mode. The skin's images are often
 * shown at another record's place, so drawing takes image and position apart. The highlight is
 * shared with the touch code and is dropped here after it was drawn.
 */
#include "tuner/now_playing/now_playing_controls.h"

#include "platform/pixbase/text_texture.h"
#include "tuner/now_playing/media_fields.h"
#include "tuner/now_playing/now_playing_state.h"
#include "tuner/now_playing/now_playing_texts.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/skin_draw.h"
#include "tuner/status_overlay.h"
#include "tuner/tuner_start.h"

namespace tuner {
namespace {

constexpr std::uint32_t SYSFLAG_INDICATOR_VARIANT = 0x10;
constexpr std::uint8_t PLAY_STATE_PAUSED = 3;
constexpr std::uint8_t IPOD_STATE_LOCKED = 5;
constexpr int WIDE_BUTTON_X = 616;
// Six places in one row: 0 and 1 for the list buttons, 2 for the audiobook button, 3 to 5 for the
// transport keys.
constexpr int AUDIOBOOK_X[6] = {31, 164, 296, 429, 562, 695};

const RadioSection& S1() { return SkinSectionOf(1); }
const RadioSection& S2() { return SkinSectionOf(2); }
const SkinFlag& Flag(int i) { return S2().Flags[static_cast<std::size_t>(i)]; }
const SkinFlash& Flash(int i) { return S2().Flashes[static_cast<std::size_t>(i)]; }
const SkinIcon& Button(int i) { return S2().Buttons1[static_cast<std::size_t>(i)]; }

// Borrows one record's image for any place; FlagOwn below keeps the record's own.
void FlagAt(std::uint16_t* b, int flag, int image, int x, int y) { DrawFlagImage(b, Flag(flag), image, x, y, DRAW_BLENDED); }
void FlagOwn(std::uint16_t* b, int flag, int image) { DrawFlag(b, Flag(flag), image, DRAW_BLENDED); }
void FlashAt(std::uint16_t* b, int flash, int image, int x, int y) { DrawFlashImage(b, Flash(flash), image, x, y, DRAW_BLENDED); }

bool IndicatorVariant() { return (Started().ConfigCopy.FlagWord & SYSFLAG_INDICATOR_VARIANT) != 0; }
bool Paused() { return MediaPlayState() == PLAY_STATE_PAUSED; }
bool IpodLocked() { return OnIpod() && IpodControlled() && MediaPlayState() == IPOD_STATE_LOCKED; }
int ToggleLook() { return Status().MediaFlags; }  // frame byte 28: the look variant 1..3 of toggle A
bool ToggleBit(std::uint8_t bit) { return (Status().IndicatorFlags[0] & bit) != 0; }

// The transport's three keys at their own places or, for the audiobook, at its x positions.
void DrawTransport(std::uint16_t* b, bool audiobook, bool pressedLook, std::uint32_t which) {
  const int look = pressedLook ? 1 : 0;
  // Flash 1 holds two pairs, resting and pressed: 0 and 1, or 2 and 3 while paused. Paused and
  // pressed gives 2 + 1 = 3.
  const int playImage = Paused() ? 2 + look : look;
  // The audiobook layout moves the keys only sideways; y stays that of their own records.
  const int xs[3] = {audiobook ? AUDIOBOOK_X[3] : Flag(11).x, audiobook ? AUDIOBOOK_X[4] : Flash(1).x,
                     audiobook ? AUDIOBOOK_X[5] : Flag(12).x};
  // A `which` of 0 draws all three keys, 1 to 3 just that one, which the pressed looks use.
  if (which == 0 || which == 1) FlagAt(b, 11, look, xs[0], Flag(11).y);
  if (which == 0 || which == 2) FlashAt(b, 1, playImage, xs[1], Flash(1).y);
  if (which == 0 || which == 3) FlagAt(b, 12, look, xs[2], Flag(12).y);
}

void DrawDiscRow(std::uint16_t* b) {
  for (int i = 17; i <= 20; ++i) {
    const SkinIcon& key = Button(i);
    // While paused, key 19 gives its place to the paused image of flash 1.
    if (i == 19 && Paused()) {
      FlashAt(b, 1, 2, key.x, key.y);
    } else {
      DrawIcon(b, key, DRAW_BLENDED);
    }
  }
}

void DrawListButtons(std::uint16_t* b, bool firstPaint) {
  const bool controlled = IpodControlled();
  const int audiobook = IpodAudioBook();
  // An iPod without an audiobook uses the skin's places, one with an audiobook the row of six. A
  // controlled iPod loses the first button, and the second takes image 2 instead of 4.
  if (OnIpod() && audiobook == 0) {
    if (!controlled) FlashAt(b, 8, 0, Button(10).x, Button(10).y);
    FlashAt(b, 8, controlled ? 2 : 4, Button(15).x, Button(15).y);
  } else if (OnIpod()) {
    // A first paint draws the first two one pixel further left.
    const int shift = firstPaint ? 1 : 0;
    if (!controlled) FlashAt(b, 8, 0, AUDIOBOOK_X[0] - shift, Button(10).y);
    FlashAt(b, 8, controlled ? 2 : 4, AUDIOBOOK_X[1] - shift, Button(15).y);
    // Only the values 1..3 name audiobook images (names k - 1 and k + 2).
    if (!controlled && MediaPlayState() != IPOD_STATE_LOCKED && audiobook >= 1 && audiobook <= 3) {
      FlashAt(b, 12, audiobook - 1, AUDIOBOOK_X[2], Button(10).y);
    }
  } else if (!OnDisc()) {
    FlagAt(b, 10, 0, Button(10).x, Button(10).y);
    FlashAt(b, 8, 0, Button(15).x, Button(15).y);
  }
}

void DrawSlidingIcons(std::uint16_t* b) {
  const std::int32_t off = NowPlaying().SlideOffset;
  const SkinIcon* icons = &S2().Icons[3];
  // The images stand one place round from their own: the first place shows the third icon, the
  // second the first and the third the second. All move by the same offset, so the gaps between
  // them hold while sliding.
  DrawImageAt(b, icons[2].Name, icons[0].x + off, icons[0].y, DRAW_BLENDED);
  DrawImageAt(b, icons[0].Name, icons[1].x + off, icons[1].y, DRAW_BLENDED);
  DrawImageAt(b, icons[1].Name, icons[2].x + off, icons[2].y, DRAW_BLENDED);
}

void DrawToggleA(std::uint16_t* b) {
  const int v = ToggleLook();
  // Looks 1 to 3 pick images 0 to 2, from flash 11 when off and from flash 10 when on. Any other
  // value falls back to flag 6, which also keeps the index in range.
  const bool variant = v >= 1 && v <= 3;
  if (!ToggleBit(0x01)) {
    if (variant) {
      FlashAt(b, 11, v - 1, Flag(6).x, Flag(6).y);
    } else {
      FlagOwn(b, 6, 0);
    }
  } else if (variant) {
    FlashAt(b, 10, v - 1, Flag(6).x, Flag(6).y);
  } else {
    FlagOwn(b, 6, 1);
  }
}

}  // namespace

void DrawNowPlayingIndicator(std::uint16_t* b) {
  if ((Status().RadioFeatureFlags & 0x01) == 0) return;
  const SkinFlag& place = S1().Flags[2];
  if (IndicatorVariant()) {
    // Flash 10 is shared: images 0 to 2 belong to toggle A, 3 and 4 to this indicator, resting and
    // pressed.
    FlashAt(b, 10, 3, place.x, place.y);
  } else {
    DrawFlag(b, place, 0, DRAW_BLENDED);
  }
}

void DrawNowPlayingControls(std::uint16_t* b, bool firstPaint) {
  // A first paint shows the controls whether or not they are active.
  const bool visible = firstPaint || ControlsActive();
  // Includes OnIpod, unlike the variable of the same name in DrawNowPlayingPressed, which is the
  // library's answer alone.
  const bool controlled = OnIpod() && IpodControlled();
  DrawNowPlayingIndicator(b);
  if (!controlled) {
    // Four states share one place but two records: 0 and 3 use flag 4's own images, 1 and 2 those
    // of flag 13. A value above 3 draws nothing.
    switch (MediaCycleState()) {
      case 0: FlagOwn(b, 4, 0); break;
      case 1: FlagAt(b, 13, 0, Flag(4).x, Flag(4).y); break;
      case 2: FlagAt(b, 13, 1, Flag(4).x, Flag(4).y); break;
      case 3: FlagOwn(b, 4, 1); break;
      default: break;
    }
    const bool bit0 = (MediaFlagBits() & MEDIA_FLAG_SHUFFLE_LOOK) != 0;
    if (!OnIpod()) {
      FlagOwn(b, 5, bit0 ? 1 : 0);
    } else if (!bit0) {
      FlagOwn(b, 5, 0);
    } else {
      // With the bit set, an iPod has two looks from flag 16: image 0 with MEDIA_FLAG_IPOD_LOOK,
      // else image 1.
      FlagAt(b, 16, (MediaFlagBits() & MEDIA_FLAG_IPOD_LOOK) ? 0 : 1, Flag(5).x, Flag(5).y);
    }
  }
  // Overlay mode 2 replaces these five buttons with one wide button and its text.
  if (Status().OverlayMode != 2) {
    DrawToggleA(b);
    FlagOwn(b, 7, ToggleBit(0x04) ? 1 : 0);
    FlagOwn(b, 8, ToggleBit(0x08) ? 1 : 0);
    FlagOwn(b, 9, ToggleBit(0x80) ? 1 : 0);
    FlagOwn(b, 14, 0);
  } else {
    const int y = Flag(9).y;
    FlagAt(b, 17, 0, WIDE_BUTTON_X, y);
    DD_DrawTexture(b, {636, y - 2, 808, y + 44}, 1, NP_SLOT_WIDE_BUTTON);
  }
  if (visible) {
    DrawIcon(b, S2().Icons[1], DRAW_BLENDED);
    if (OnDisc()) {
      DrawDiscRow(b);
    } else {
      if (!OnIpod()) FlagOwn(b, 10, 0);
      const bool audiobook = OnIpod() && IpodAudioBook() != 0;
      // A locked iPod shows no transport keys at all.
      if (!IpodLocked()) DrawTransport(b, audiobook, false, 0);
    }
  }
  // Drawn before the list buttons, so that the moving icons pass beneath them.
  if (!firstPaint && !controlled) DrawSlidingIcons(b);
  if (visible) DrawListButtons(b, firstPaint);
  // Has to follow the resting looks, which would otherwise cover the pressed image.
  DrawHighlightedControl(b);
  if (OnIpod()) {
    // Only play states 7 and 8 have such a text; -1 stands for none and skips the draw.
    const int slot = MediaPlayState() == 7 ? NP_SLOT_OWN_TEXT_A : MediaPlayState() == 8 ? NP_SLOT_OWN_TEXT_B : -1;
    if (slot >= 0) DD_DrawTexture(b, NowPlayingTextRect(slot, 0), 0, slot);
  }
}

void DrawNowPlayingPressed(std::uint16_t* b, std::uint32_t id) {
  const bool controlled = IpodControlled();
  switch (id) {
    case 1: FlagOwn(b, 0, 1); break;
    case 2: FlagOwn(b, 1, 1); break;
    case 4: FlagOwn(b, 3, 1); break;
    case 3:
      if (IndicatorVariant()) {
        FlashAt(b, 10, 4, Flag(2).x, Flag(2).y);
      } else {
        FlagOwn(b, 2, 1);
      }
      break;
    case 6:
      // An iPod gets no pressed look for this button.
      if (!OnIpod()) FlagOwn(b, 5, 1);
      break;
    case 7: {
      const int v = ToggleLook();
      if (v >= 1 && v <= 3) {
        // The pressed look is the same image as the switched-on one, so pressing a toggle that is
        // on changes nothing to see.
        FlashAt(b, 10, v - 1, Flag(6).x, Flag(6).y);
      } else {
        FlagOwn(b, 6, 1);
      }
      break;
    }
    case 8: FlagOwn(b, 7, 1); break;
    case 9: FlagOwn(b, 8, 1); break;
    case 10: FlagOwn(b, 9, 1); break;
    case 11:
      // Three cases: flag 10 for neither iPod nor disc, nothing for a controlled iPod, whose
      // button is not drawn, and flash 8 for the rest.
      if (!OnIpod() && !OnDisc()) {
        FlagOwn(b, 10, 1);
      } else if (!(OnIpod() && controlled)) {
        FlashAt(b, 8, 1, Flag(10).x, Flag(10).y);
      }
      break;
    case 12: DrawTransport(b, false, true, 1); break;
    case 13: DrawTransport(b, false, true, 2); break;
    case 14: DrawTransport(b, false, true, 3); break;
    case 15: FlagOwn(b, 14, 1); break;
    // Each image is the one after its resting look: 2 to 3 for a controlled iPod, 4 to 5 for
    // another and 0 to 1 without one.
    case 16: FlashAt(b, 8, OnIpod() ? (controlled ? 3 : 5) : 1, Button(15).x, Button(15).y); break;
    // 30 here and 163 below are the first two audiobook places less one pixel, as a first paint
    // draws them.
    case 20: FlashAt(b, 8, 1, 30, Flag(10).y); break;
    case 21: FlashAt(b, 8, controlled ? 3 : 5, 163, Button(15).y); break;
    case 22: {
      const int k = IpodAudioBook();
      // The pressed images follow the three resting ones: value 2 rests as image 1 and is pressed
      // as image 4. The range check keeps other values off the record.
      if (k >= 1 && k <= 3) FlashAt(b, 12, k + 2, AUDIOBOOK_X[2], Flag(10).y);
      break;
    }
    // The same three keys as 12 to 14, at the audiobook's x positions.
    case 23: DrawTransport(b, true, true, 1); break;
    case 24: DrawTransport(b, true, true, 2); break;
    case 25: DrawTransport(b, true, true, 3); break;
    case NP_WIDE_BUTTON_ID: FlagAt(b, 17, 1, WIDE_BUTTON_X, Flag(9).y); break;
    // Ids 70 to 73 are the disc row's keys 17 to 20, with pressed images borrowed from the list
    // and transport records.
    case 70: FlashAt(b, 8, 1, Button(17).x, Button(17).y); break;
    case 71: FlagAt(b, 11, 1, Button(18).x, Button(18).y); break;
    case 72: FlashAt(b, 1, Paused() ? 3 : 1, Button(19).x, Button(19).y); break;
    case 73: FlagAt(b, 12, 1, Button(20).x, Button(20).y); break;
    default: break;
  }
}

void DrawHighlightedControl(std::uint16_t* b) {
  PenState& pen = Pen();
  DrawNowPlayingPressed(b, pen.HighlightButton);
  // Cleared after the draw and only with the pen up, so a held button stays lit and a quick tap
  // still shows once.
  if (!pen.PenIsDown) pen.HighlightButton = BUTTON_NONE;
}

}  // namespace tuner
