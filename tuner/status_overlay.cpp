/*
 * Paints what the screens share: DrawBackground lays the static or animated background and the
 * title band, and DrawStatusOverlay later puts volume, channel, source banner and home button on
 * top. FinishMediaPaint adds that overlay and brings the buffer to the display. The animation and
 * the banner advance one step per paint, keep their position in Radio() and set RedrawFlag to get
 * the next paint.
 */
#include "tuner/status_overlay.h"

#include <cstdio>
#include <string>

#include "framework/screen_fade.h"
#include "framework/skin_text_texture.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_texture.h"
#include "tuner/frequency_text.h"
#include "tuner/panel/panel_state.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/radio_texts.h"
#include "tuner/skin_draw.h"
#include "tuner/status_block.h"
#include "tuner/tuner_screens.h"
#include "tuner/tuner_start.h"

namespace tuner {
namespace {

constexpr std::uint32_t SYSFLAG_BANNER_VARIANT = 0x0000C000;  // bits 14 and 15: code 11's other icon
constexpr std::size_t CHANNEL_TEXT_ENTRY = 101;
constexpr std::uint32_t ANIM_FRAMES = 10;
constexpr std::uint32_t ANIM_COUNTER_WRAP = 22;

bool PanelOrDrawerOpen() { return Pen().PanelOpen || Pen().DrawerOpen; }

// The frame moves on when AnimCounter is even. The ten frames lie in two FLASH records of six
// images: frame 7 is Flashes[2 + 1], image 1. All are drawn at the first record's place.
void DrawAnimatedFrame(std::uint16_t* buffer) {
  RadioScreenState& radio = Radio();
  ScreenState& screens = Screens();
  std::uint32_t frame = radio.AnimFrame;
  // Brings a stored frame outside 0..9 back into range before it selects a record.
  if (frame >= ANIM_FRAMES) frame = 0;
  if (screens.AnimCounter % 2 == 0) frame = (frame + 1) % ANIM_FRAMES;
  radio.AnimFrame = frame;
  screens.AnimCounter = screens.AnimCounter >= ANIM_COUNTER_WRAP ? 0 : screens.AnimCounter + 1;
  DD_BrushRect(buffer, {0, 0, pixbase::kScreenWidth, pixbase::kScreenHeight}, 0);
  const RadioSection& media = SkinSectionOf(2);
  const SkinFlash& first = media.Flashes[2];
  DrawFlashImage(buffer, media.Flashes[2 + frame / 6], static_cast<int>(frame % 6), first.x, first.y, 1);
  screens.RedrawFlag = 1;
}

void DrawTitleBand(std::uint16_t* buffer) {
  const RadioSection& s1 = SkinSectionOf(1);
  const std::uint32_t painted = Screens().PaintedScreen;
  const bool radioLike = painted == SCREEN_RADIO || painted == SCREEN_SETTINGS;
  if (radioLike && !PanelOrDrawerOpen()) {
    // ControlsActive reads ControlsVisible, which DrawBackground has to set before it calls this.
    if (painted == SCREEN_RADIO && ControlsActive()) DrawIcon(buffer, s1.Icons[5], DRAW_BLENDED);
    DrawIcon(buffer, s1.Icons[15], DRAW_BLENDED);
  }
  DrawImageAt(buffer, s1.Icons[0].Name, 0, 0, DRAW_BLENDED);
  DrawFlag(buffer, s1.Flags[0], 0, DRAW_BLENDED);
  if (PanelOrDrawerOpen() || !radioLike) DrawFlag(buffer, s1.Flags[1], 0, DRAW_BLENDED);
  if (painted != SCREEN_BROWSER && painted != SCREEN_SETTINGS) DrawFlag(buffer, s1.Flags[3], 0, DRAW_BLENDED);
}

// {x, y - 6, x + 100, y + FontSize + 4}: the overlay's texts.
PixRect OverlayTextRect(const SkinText& text) { return {text.x, text.y - 6, text.x + 100, text.y + text.FontSize + 4}; }

void DrawVolume(std::uint16_t* buffer, std::uint8_t volumeByte) {
  const RadioSection& s1 = SkinSectionOf(1);
  // The low six bits give 0..63, printed with at least two digits: 5 becomes "05".
  const int level = volumeByte & VOLUME_LEVEL_MASK;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", level);
  const SkinText& style = s1.Texts[68];
  CreateTextTexture(style, Widen(digits).c_str(), 1, SLOT_VOLUME);
  const SkinIcon& popup = s1.Icons[1];
  const SkinIcon& segment = s1.Icons[2];
  DrawIcon(buffer, popup, DRAW_BLENDED);
  for (int i = 0; i < VolumeSegments(level); ++i) {
    // The segment's place is relative to the popup's, and each further segment stands one pitch to
    // the right.
    DrawImageAt(buffer, segment.Name, popup.x + segment.x + VOLUME_SEGMENTS_PITCH * i, popup.y + segment.y, DRAW_PLAIN);
  }
  DD_DrawTexture(buffer, OverlayTextRect(style), 0, SLOT_VOLUME);
  if (Status().OverlayMode == 2) {
    const SkinText& caption = s1.Texts[74];
    CreateTextTexture(caption, nullptr, 1, SLOT_VOLUME_CAPTION);
    DD_DrawTexture(buffer, OverlayTextRect(caption), 0, SLOT_VOLUME_CAPTION);
  }
}

void DrawChannelIndicator(std::uint16_t* buffer) {
  const RadioSection& s1 = SkinSectionOf(1);
  const std::uint8_t indicator = Status().ChannelIndicator;
  const SkinIcon& icon = s1.Icons[16];
  DrawIcon(buffer, icon, DRAW_BLENDED);
  // With 0x12 bit 4 shows the indicator and the low bits give channel 2. Any number other than 1
  // or 2, 0 included, is shown as 3.
  const int number = indicator & 0x0F;
  std::u16string text = TextToDraw(TextTable()[CHANNEL_TEXT_ENTRY], nullptr);
  text += number == 1 ? u" 1" : number == 2 ? u" 2" : u" 3";
  CreateTextTexture(s1.Texts[68], text.c_str(), 1, SLOT_CHANNEL);
  DD_DrawTexture(buffer, {icon.x, icon.y + 142, icon.x + 198, icon.y + 198}, 1, SLOT_CHANNEL);
}

// The banner's label of a source code, rendered into its slot.
void RenderBannerLabel(std::uint8_t code) {
  const RadioSection& s1 = SkinSectionOf(1);
  // Codes 0..7 are texts 53..60 in order. A code without a label gets blanks, so that the slot
  // doesn't keep the previous source's text.
  if (code <= 7) {
    CreateTextTexture(s1.Texts[53 + code], nullptr, 1, SLOT_BANNER);
  } else if (code == 9) {
    CreateTextTexture(s1.Texts[61], nullptr, 1, SLOT_BANNER);
  } else if (code == 11) {
    CreateTextTexture(s1.Texts[75], nullptr, 1, SLOT_BANNER);
  } else {
    CreateTextTexture(s1.Texts[61], u"    ", 1, SLOT_BANNER);
  }
}

// The banner's icon of a source code at `offset` above its place.
void DrawBannerIcon(std::uint16_t* buffer, std::uint8_t code, int offset) {
  const RadioSection& s2 = SkinSectionOf(2);
  const SkinFlash& place = s2.Flashes[4];
  const int x = place.x, y = place.y - offset - 10;
  // Codes 4 and 5 share an image. Codes without a branch here, such as 9, have a banner but no
  // icon.
  if (code <= 3) {
    DrawFlashImage(buffer, place, code, x, y, DRAW_BLENDED);
  } else if (code == 4 || code == 5) {
    DrawFlashImage(buffer, place, 5, x, y, DRAW_BLENDED);
  } else if (code == 6) {
    DrawFlashImage(buffer, s2.Flashes[3], 5, x, y, DRAW_BLENDED);
  } else if (code == 7) {
    DrawFlashImage(buffer, place, 4, x, y, DRAW_BLENDED);
  } else if (code == 11) {
    const bool variant = (Started().ConfigCopy.FlagWord & SYSFLAG_BANNER_VARIANT) == SYSFLAG_BANNER_VARIANT;
    DrawFlashImage(buffer, s2.Flashes[7], variant ? 5 : 4, x, y, DRAW_BLENDED);
  }
}

void DrawBannerAt(std::uint16_t* buffer, std::uint8_t code, bool withIcon, int offset) {
  DrawImageAt(buffer, SkinSectionOf(1).Icons[0].Name, 0, -offset, DRAW_PLAIN);
  if (withIcon) DrawBannerIcon(buffer, code, offset);
  DD_DrawTexture(buffer, {410, 18 - offset, 610, 78 - offset}, 0, SLOT_BANNER);
  // Asks for another paint, since the slide moves only when the banner is drawn again.
  Screens().RedrawFlag = 1;
}

// The slide-in runs 0, 40, 20, 10, 5, 2 and then stays at 2. It rests at 2 because 0 means that no
// banner is on the screen. An offset left by a slide-out, such as 30, goes straight to 2.
int NextOffsetIn(int offset) {
  switch (offset) {
    case 0: return 40;
    case 40: return 20;
    case 20: return 10;
    case 10: return 5;
    default: return 2;
  }
}

void DrawSourceBanner(std::uint16_t* buffer) {
  RadioScreenState& radio = Radio();
  const std::uint8_t code = Status().SourceBannerCode;
  if (code != NO_BANNER) {
    RenderBannerLabel(code);
    radio.BannerSource = code;
    radio.BannerOffset = NextOffsetIn(radio.BannerOffset);
    // Less 2, so the resting offset 2 draws the banner exactly in place; the steps before it are
    // drawn at 38, 18, 8 and 3.
    DrawBannerAt(buffer, code, true, radio.BannerOffset - 2);
    return;
  }
  if (radio.BannerSource == NO_BANNER || radio.BannerOffset == 0) return;
  // Rendered before the switch, which may clear BannerSource and with it the code the label needs.
  RenderBannerLabel(radio.BannerSource);
  int offset = radio.BannerOffset;
  // The slide-out runs 2, 10, 30, 55. Offset 10 also occurs in the slide-in, so a banner cut short
  // there continues with 30.
  switch (offset) {
    case 2: offset = 10; break;
    case 10: offset = 30; break;
    case 30: offset = 55; break;
    default:  // a slide-in cut short leaves at once
      radio.BannerSource = NO_BANNER;
      offset = 55;
      break;
  }
  DrawBannerAt(buffer, radio.BannerSource, radio.BannerSource != NO_BANNER, offset);
  // After the last step the offset returns to 0, which ends the slide and lets the next banner
  // start from 40.
  radio.BannerOffset = offset == 55 ? 0 : offset;
}

void DrawHomeButton(std::uint16_t* buffer) {
  const StatusBlock& status = Status();
  const std::uint32_t painted = Screens().PaintedScreen;
  const bool screenHasIt = painted == SCREEN_RADIO || painted == SCREEN_NOW_PLAYING ||
                           painted == SCREEN_MEDIA_STATUS || painted == SCREEN_BROWSER;
  // OverlayMode 1 always asks for the button; mode 2 asks for it only with bit 1 of OverlayFlags.
  const bool asked = status.OverlayMode == 1 || (status.OverlayMode == 2 && (status.OverlayFlags & 0x02) != 0);
  if (!screenHasIt || !asked) return;
  const RadioSection& s1 = SkinSectionOf(1);
  const bool pressed = Pen().HighlightButton == BUTTON_HOME;
  DrawFlagImage(buffer, s1.Flags[15], pressed ? 1 : 0, s1.Flags[14].x, s1.Flags[14].y, DRAW_BLENDED);
  // Cleared only after the pressed image has been drawn, so that even a short tap is seen for one
  // paint.
  if (pressed && !Pen().PenIsDown) Pen().HighlightButton = BUTTON_NONE;
}

}  // namespace

bool AnimatedBackground() { return (Started().ConfigCopy.FlagWord & SYSFLAG_ANIMATED_BACKGROUND) != 0; }

// On a static background the controls are always active; on an animated one only while
// DrawBackground finds a recent touch and no open panel or drawer.
bool ControlsActive() { return !AnimatedBackground() || Screens().ControlsVisible != 0; }

void DrawBackground(std::uint16_t* buffer) {
  const bool animated = AnimatedBackground();
  const bool recent = kernel::TickCount() - Pen().LastTouchTick < CONTROLS_SHOWN_MS;
  // Worked out anew at each paint and before DrawTitleBand, which depends on it.
  Screens().ControlsVisible = (animated && recent && !PanelOrDrawerOpen()) ? 1 : 0;
  // The QuickSettingsPanel keeps the animation on its second tab, where the animations are chosen;
  // its other tabs and the drawer stand on the static background.
  const bool animationShown = !Pen().DrawerOpen && (!Pen().PanelOpen || Panel().PanelTab == PANEL_TAB_ANIMATED);
  if (animated && animationShown) {
    DrawAnimatedFrame(buffer);
  } else {
    Bg_DrawUiObject(buffer, Started().BackgroundBuffer);
  }
  DrawTitleBand(buffer);
}

void DrawStatusOverlay(std::uint16_t* buffer, std::uint8_t volumeByte) {
  // The popup takes precedence over the mute icon: 0xC5 has both bits set and shows the popup with
  // level 5.
  if (volumeByte & VOLUME_POPUP) {
    DrawVolume(buffer, volumeByte);
  } else if (volumeByte & VOLUME_MUTED) {
    DrawIcon(buffer, SkinSectionOf(1).Icons[3], DRAW_BLENDED);
  }
  if (Status().ChannelIndicator & 0x10) DrawChannelIndicator(buffer);
  DrawSourceBanner(buffer);
  DrawHomeButton(buffer);
}

void FinishMediaPaint(std::uint16_t* buffer, bool firstPaint) {
  DrawStatusOverlay(buffer, Status().VolumeByte);
  // The first paint fades in over the saved screen; later ones release the buffer and then show it
  // directly.
  if (firstPaint) {
    FadeInOverSavedScreen(buffer);
  } else {
    DD_ReleaseBuffer();
    DD_Show();
  }
  Screens().FirstPaintDone = 1;
}

}  // namespace tuner
