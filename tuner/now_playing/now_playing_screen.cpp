/*
 * Paints the now-playing screen by choosing one of four paths: first paint, drawer, panel or
 * normal view. Every path ends in CommonTail, which draws the texts, popups and overlay, brings
 * the buffer to the screen and then moves the slide on for the next paint. SlideOffset ties the
 * cover, seek bar and content texts together, while the title bar and track count stay in place.
 * Animations run from paint to paint: a step stores its new value and sets RedrawFlag to ask for
 * another paint.
 */
#include "tuner/now_playing/now_playing_screen.h"

#include <algorithm>

#include "platform/kernel/clock.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_texture.h"
#include "platform/sorbel/sorbel.h"
#include "framework/skin_text_texture.h"
#include "framework/theme_colours.h"
#include "tuner/drawer/function_drawer.h"
#include "tuner/media_popups.h"
#include "tuner/now_playing/media_fields.h"
#include "tuner/now_playing/now_playing_controls.h"
#include "tuner/now_playing/now_playing_motion.h"
#include "tuner/now_playing/now_playing_state.h"
#include "tuner/now_playing/now_playing_texts.h"
#include "tuner/panel/settings_panel.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/radio_texts.h"
#include "framework/screen_fade.h"
#include "tuner/skin_draw.h"
#include "tuner/status_overlay.h"
#include "tuner/tuner_screens.h"
#include "tuner/tuner_start.h"

namespace tuner {
namespace {

constexpr int W = pixbase::kScreenWidth, H = pixbase::kScreenHeight;
// A larger picture is not scaled down; DrawCover shows the fallback icon in its place.
constexpr std::int32_t MAX_COVER_SIDE = 293;
constexpr std::uint32_t SEEK_DISPLAY_MS = 2000;

const RadioSection& S1() { return SkinSectionOf(1); }
const RadioSection& S2() { return SkinSectionOf(2); }
const SkinIcon& Icon(int i) { return S2().Icons[static_cast<std::size_t>(i)]; }

bool PanelOrDrawerOpen() { return Pen().PanelOpen || Pen().DrawerOpen; }

// Must run before the first texts are built, because it also wipes the record of what the texts
// were built from. Clearing BackgroundSaved makes the next normal paint draw and save the
// background again.
void ResetForFirstPaint() {
  NowPlayingState& np = NowPlaying();
  np = NowPlayingState{};
  np.SlideOffset = SLIDE_IN_FROM;
  Radio().BackgroundSaved = 0;
  Pen().DrawerOpen = 0;
  Pen().PanelOpen = 0;
  Pen().HighlightButton = BUTTON_NONE;
  Screens().ControlsVisible = 0;
}

void DrawTitleBarPressed(std::uint16_t* buffer, bool keepBack) {
  PenState& pen = Pen();
  const std::uint32_t id = pen.HighlightButton;
  if (id < 1 || id > 4) return;
  DrawNowPlayingPressed(buffer, id);
  // The highlight is dropped after it was drawn, so even a short tap is seen for one paint. With
  // keepBack, id 2 stays lit after the pen is lifted.
  if (!pen.PenIsDown && !(keepBack && id == 2)) pen.HighlightButton = BUTTON_NONE;
}

void DrawNormalBackground(std::uint16_t* buffer) {
  RadioScreenState& radio = Radio();
  const bool animated = AnimatedBackground();
  // A still background is drawn once, saved and then restored at later paints, which wipes the
  // moving content of the paint before. An animated one is not saved here, so the flag stays clear
  // and it is drawn anew.
  if (radio.BackgroundSaved == 1) {
    if (!animated) DD_RestoreScreenImage(buffer);
    return;
  }
  DrawBackground(buffer);
  if (!animated) {
    DD_SaveScreenImage(buffer);
    radio.BackgroundSaved = 1;
  }
}

void DrawCover(std::uint16_t* buffer) {
  const std::int32_t off = NowPlaying().SlideOffset;
  const SkinIcon& place = Icon(8);
  std::int32_t w = 0, h = 0, spare = 0;
  const std::uint16_t* pixels = nullptr;
  bool shown = false;
  // The picture is used when status bit 3 is set, the call reports one and both sides are 1 to 293
  // pixels. Any failed test leads to the fallback icon.
  if ((GetSorbelStatus() & 8) != 0 && GetIPODId3PhotoInfo(&w, &h, &spare, &pixels) != 0 && pixels != nullptr &&
      w >= 1 && w <= MAX_COVER_SIDE && h >= 1 && h <= MAX_COVER_SIDE) {
    CopyCover(buffer, W, H, pixels, w, h, place.x + off, place.y);
    shown = true;
  }
  if (!shown) {
    const SkinIcon& fallback = (MusicKind() || OnIpod()) ? place : Icon(13);
    DrawImageAt(buffer, fallback.Name, fallback.x + off, fallback.y, DRAW_BLENDED);
  }
  // Both icons come after the cover so that they lie on top of it. Icon 7 is also the bed of the
  // seek bar, which is why DrawSeekBar has to follow this method.
  DrawImageAt(buffer, Icon(6).Name, Icon(6).x + off, Icon(6).y, DRAW_BLENDED);
  DrawImageAt(buffer, Icon(7).Name, Icon(7).x + off, Icon(7).y, DRAW_BLENDED);
}

void FillBar(std::uint16_t* buffer, std::int32_t left, std::int32_t right, bool clip) {
  const std::uint32_t theme = Started().ConfigCopy.ColourIndex;
  // A colour index outside the table leaves the bar unfilled instead of reading past the table.
  if (theme >= THEME_COLOUR_COUNT) return;
  const std::int32_t top = Icon(7).y + 1, bottom = Icon(7).y + 13;
  // While the content slides, the bar can lie partly or wholly off the screen. A bar from -40 to
  // 120 is filled from 0, and one that ends left of 0 is skipped.
  if (clip) {
    if (right < 0 || left >= W) return;
    left = std::max(left, 0);
    right = std::min(right, W - 1);
  }
  DD_BrushRect(buffer, {left, top, right, bottom}, THEME_COLOURS[theme]);
}

void DrawSeekBar(std::uint16_t* buffer, double position) {
  NowPlayingState& np = NowPlaying();
  const MediaTime elapsed = ElapsedTime(), total = TotalTime();
  const std::int32_t s = np.SlideOffset;
  const std::int32_t k = static_cast<std::int32_t>(position);
  const std::int32_t x7 = Icon(7).x, x9 = Icon(9).x;
  // Detects a track that ran out by itself. Elapsed equal to total at rest, say 240 of 240
  // seconds, sets the marker; when elapsed then falls below 3, the content is sent off to the
  // left. A slide already under way clears the marker, so the same change does not start a second
  // one.
  if (elapsed.Whole() == total.Whole() && total.Whole() != 0 && s == 0) {
    np.TrackEndSeen = 1;
  } else if (total.Whole() != 0) {
    if (s != 0) {
      np.TrackEndSeen = 0;
    } else if (np.TrackEndSeen == 1 && elapsed.Whole() < 3) {
      np.SlideOffset = -200;
      np.TrackEndSeen = 0;
      np.SlideAway = 1;
    }
  } else if (s != 0) {
    np.TrackEndSeen = 0;
  }
  // Read again because the block above may just have started a slide, and the knob and bar have to
  // follow it in this paint.
  const std::int32_t slide = np.SlideOffset;
  std::int32_t knob;
  if (np.SeekDragActive == 1 && !Pen().PenIsDown && slide == 0) {
    // The two values come from DrawSeekPreview at the previous paint. With the track at 120.5 and
    // the pen's offset at 300 they are 120 and 179, so the released knob stands at 299, not at the
    // old playing position.
    knob = x9 + np.SeekShownPos + np.SeekBarDelta;
    FillBar(buffer, x7 + 6, knob + 11, false);
    np.SeekBarDelta = RelaxStep(np.SeekBarDelta);
  } else if (np.SlideAway == 1 || np.SwipeActive == 1) {
    knob = x9 + slide + k;
    FillBar(buffer, x7 + slide + 6, knob + 11, true);
  } else if (slide == 0 && np.SeekGrowPending == 1) {
    // The sweep runs down from 452 to the playing position. For a position of 250 the steps are
    // 314, then 217, which is past the goal, so the knob is set to 250 and the sweep ends.
    std::int32_t g = SweepStep(np.SeekBarDelta);
    if (k >= g) {
      g = k;
      np.SeekGrowPending = 0;
    }
    np.SeekBarDelta = g;
    knob = x9 + g;
    FillBar(buffer, x7 + 6, knob + 11, true);
    Screens().RedrawFlag = 1;
  } else if (slide == 0) {
    knob = x9 + k;
    FillBar(buffer, x7 + 6, knob + 11, true);
  } else {
    // While new content slides in, the knob stands at the end of the bar, 453 pixels along, and
    // the fill reaches 11 further. The sweep starts from about there once the content rests.
    knob = x9 + slide + SEEK_BAR_PIXELS;
    FillBar(buffer, x7 + slide + 6, x9 + slide + 464, true);
  }
  DrawImageAt(buffer, Icon(9).Name, knob, Icon(9).y, DRAW_BLENDED);
}

void DrawSeekPreview(std::uint16_t* buffer, double position) {
  NowPlayingState& np = NowPlaying();
  PenState& pen = Pen();
  // A press on another control ends the preview at once, without waiting for the time limit.
  if (pen.PenIsDown && pen.PressedButton != NP_SEEK_BAR_ID) {
    np.SeekDragActive = 0;
    return;
  }
  if (np.SeekDragActive != 1) return;
  const SkinIcon& bubble = Icon(12);
  // The bubble icon's own x and y serve as distances from the knob to the bubble, not as its place
  // on the screen.
  const std::int32_t bx = Icon(9).x - bubble.x + np.SeekOffset, by = Icon(9).y - bubble.y + 12;
  DrawImageAt(buffer, bubble.Name, bx, by, DRAW_BLENDED);
  DD_ReleaseTexture(NP_SLOT_PREVIEW);
  CreateTextTexture(S2().Texts[NP_TEXT_SMALL], SeekPreviewText(TotalTime().Whole(), np.SeekOffset).c_str(), 1,
                    NP_SLOT_PREVIEW);
  DD_DrawTexture(buffer, {bx - 10, by, bx + 130, by + 91}, 1, NP_SLOT_PREVIEW);
  const std::uint32_t now = kernel::TickCount();
  // The preview outlives the last recorded tick by 2000 ms. The branch below renews the tick while
  // the bar is held, so the time counts from the release. The unsigned difference stays right when
  // the tick counter wraps.
  if (np.SeekSentTick != 0 && now - np.SeekSentTick > SEEK_DISPLAY_MS && pen.PressedButton == BUTTON_NONE) {
    np.SeekDragActive = 0;
    np.SeekSentTick = 0;
  } else if (pen.PenIsDown && pen.PressedButton == NP_SEEK_BAR_ID) {
    np.SeekSentTick = now;
  }
  // Kept for the next paint, as DrawSeekBar has already run in this one.
  if (position != static_cast<double>(np.SeekOffset)) {
    np.SeekBarDelta = static_cast<std::int32_t>(np.SeekOffset - position);
    np.SeekShownPos = static_cast<std::int32_t>(position);
  }
}

void DrawTitleTexts(std::uint16_t* buffer) {
  DD_DrawTexture(buffer, NowPlayingTextRect(NP_SLOT_CLOCK, 0), 0, NP_SLOT_CLOCK);
  const std::uint8_t state = MediaPlayState();
  if (MediaKind() != 0 && !(OnIpod() && (state == 7 || state == 8))) {
    DD_DrawTexture(buffer, NowPlayingTextRect(NP_SLOT_TITLE_LINE, 0), 0, NP_SLOT_TITLE_LINE);
  }
}

void DrawContentTexts(std::uint16_t* buffer, bool firstPaint) {
  const std::int32_t off = NowPlaying().SlideOffset;
  if (!firstPaint) {
    if (OnIpod() && IpodControlled()) {
      DD_DrawTexture(buffer, NowPlayingTextRect(NP_SLOT_IPOD_NOTICE, off), 1, NP_SLOT_IPOD_NOTICE);
    } else {
      for (const int slot : {NP_SLOT_TITLE, NP_SLOT_ARTIST, NP_SLOT_ALBUM}) {
        // The index works because the album, artist and title slots follow one another in the
        // order of TagIndex.
        if (NowPlaying().Texts.TagTextureValid[slot - NP_SLOT_ALBUM] == 1) {
          DD_DrawTexture(buffer, NowPlayingTextRect(slot, off), 0, slot);
        }
      }
    }
  }
  DD_DrawTexture(buffer, NowPlayingTextRect(NP_SLOT_ELAPSED, off), 0, NP_SLOT_ELAPSED);
  DD_DrawTexture(buffer, NowPlayingTextRect(NP_SLOT_TOTAL, off), 0, NP_SLOT_TOTAL);
  if (!OnIpod() || GetIPODControlStatus() == 2) {
    DD_DrawTexture(buffer, NowPlayingTextRect(NP_SLOT_TRACK_COUNT, 0), 0, NP_SLOT_TRACK_COUNT);
  }
}

void DrawPopups(std::uint16_t* buffer) {
  // At most one popup is drawn; when several bits are set, the first test that matches wins.
  const std::uint8_t flags = MediaFlagBits();
  if (flags & MEDIA_FLAG_BLACK_POPUP) {
    DrawBlackPopup(buffer);
  } else if (flags & MEDIA_FLAG_WAIT_POPUP) {
    const SkinIcon& frame = Icon(10);
    DrawWaitPopup(buffer, {frame.x, frame.y + 140, frame.x + 204, frame.y + 206});
  } else if (flags & MEDIA_FLAG_NOTICE_POPUP) {
    Bg_DrawUiObject(buffer, Started().BackgroundBuffer);
    DrawImageAt(buffer, S1().Icons[0].Name, 0, 0, DRAW_BLENDED);
    const std::uint32_t highlight = Pen().HighlightButton;
    DrawFlag(buffer, S1().Flags[0], highlight == 1 ? 1 : 0, DRAW_BLENDED);
    DrawFlag(buffer, S1().Flags[1], highlight == 2 ? 1 : 0, DRAW_BLENDED);
    DrawNoticeBox(buffer);
    // The background drawn above covered the clock and the title line, so they are drawn a second
    // time.
    DrawTitleTexts(buffer);
  }
}

void StepSlide() {
  NowPlayingState& np = NowPlaying();
  // During a swipe the pen sets the offset, and a step here would pull the content away from under
  // it.
  if (np.SwipeActive == 1 || np.SlideOffset == 0) return;
  const SlideStep step = NextSlide(np.SlideOffset, np.SlideAway == 1, W);
  np.SlideOffset = step.Offset;
  np.SlideAway = step.Away ? 1 : 0;
  if (step.SweepStarts) {
    // The content has just come to rest, so DrawSeekBar starts the knob's sweep at the next normal
    // paint.
    np.SeekGrowPending = 1;
    np.SeekBarDelta = SWEEP_START;
  }
  if (step.Redraw) Screens().RedrawFlag = 1;
}

void CommonTail(std::uint16_t* buffer, bool firstPaint, double position) {
  ScreenState& screens = Screens();
  DrawTitleTexts(buffer);
  if (!PanelOrDrawerOpen()) {
    DrawContentTexts(buffer, firstPaint);
    DrawSeekPreview(buffer, position);
  }
  DrawPopups(buffer);
  DrawStatusOverlay(buffer, Status().VolumeByte);
  // The first paint fades in over the image of the previous screen; later ones are shown directly.
  if (screens.FirstPaintDone == 1) {
    DD_ReleaseBuffer();
    DD_Show();
  } else {
    FadeInOverSavedScreen(buffer);
  }
  // Stepping comes after the picture is shown, so the texts, popups and preview above all used one
  // offset.
  StepSlide();
  screens.FirstPaintDone = 1;
  // Painting goes on while a highlight is set, because only a paint with the pen up takes the
  // pressed look away.
  if (Pen().PenIsDown || Pen().HighlightButton != BUTTON_NONE) screens.RedrawFlag = 1;
}

double SeekPosition() {
  const std::int32_t total = TotalTime().Whole(), elapsed = ElapsedTime().Whole();
  // 60 of 240 seconds gives 113.25 pixels. With no total known there is nothing to divide by, and
  // the elapsed seconds are used as they are.
  return total > 0 ? static_cast<double>(elapsed) / total * SEEK_BAR_PIXELS : static_cast<double>(elapsed);
}

}  // namespace

void DrawNowPlaying() {
  ScreenState& screens = Screens();
  if (screens.PaintedScreen != SCREEN_NOW_PLAYING) {
    screens.PaintedScreen = SCREEN_NOW_PLAYING;
    screens.FirstPaintDone = 0;
  }
  const double position = SeekPosition();
  if (screens.FirstPaintDone == 0) {
    // Saved before anything of this screen is drawn, so that the fade in CommonTail still has the
    // old picture.
    DD_SaveScreenImage(nullptr);
    std::uint16_t* buffer = DD_GetGuiBuffer();
    ResetForFirstPaint();
    DD_ReleaseAllTexture();
    Radio().Texts.TextureOwner = 0;
    Radio().Texts.OverlayTextures = 0;
    BuildFirstPaintTexts();
    DrawBackground(buffer);
    DrawNowPlayingControls(buffer, true);
    // The cover and seek bar are left out of this paint, as the content starts 800 pixels to the
    // right, off the screen.
    CommonTail(buffer, true, position);
    return;
  }
  PenState& pen = Pen();
  if (pen.DrawerOpen) {
    std::uint16_t* buffer = DD_GetBufferAddr();
    Bg_DrawUiObject(buffer, Started().BackgroundBuffer);
    DrawImageAt(buffer, S1().Icons[0].Name, 0, 0, DRAW_BLENDED);
    for (const int flag : {0, 1, 3}) DrawFlag(buffer, S1().Flags[static_cast<std::size_t>(flag)], 0, DRAW_BLENDED);
    DrawNowPlayingIndicator(buffer);
    DrawTitleBarPressed(buffer, true);
    DrawFunctionDrawer(buffer);
    CommonTail(buffer, false, position);
    return;
  }
  if (pen.PanelOpen) {
    // Id 1 is drawn pressed; its [08 02] goes once, at its release.
    std::uint16_t* buffer = DD_GetBufferAddr();
    DrawBackground(buffer);
    DrawNowPlayingIndicator(buffer);
    DrawTitleBarPressed(buffer, false);
    DrawSettingsPanel(buffer);
    CommonTail(buffer, false, position);
    return;
  }
  // The text slots were used for something else meanwhile, so comparing with the record would miss
  // lost textures. All texts are built again, and the background is drawn and saved afresh.
  if (Radio().Texts.TextureOwner == TEXTURES_TAKEN_OVER) {
    RebuildNowPlayingTexts();
    Radio().BackgroundSaved = 0;
    Radio().Texts.TextureOwner = 0;
    Radio().Texts.OverlayTextures = 0;
  } else {
    UpdateNowPlayingTexts();
  }
  std::uint16_t* buffer = DD_GetBufferAddr();
  DrawNormalBackground(buffer);
  DrawNowPlayingControls(buffer, false);
  DrawCover(buffer);
  DrawSeekBar(buffer, position);
  CommonTail(buffer, false, position);
}

}  // namespace tuner
