/*
 * Runs one paint of the radio screen, from choosing the buffer to showing it. DrawRadioScreen
 * sends the first paint through FirstPaint, which resets the shared state, and later ones through
 * LaterPaint and LaterDrawing, which step the sweep, the drag and the overlays; both ways end in
 * CommonTail. The dial's entry is spread over several paints by DialState: 0 while the needle
 * slides in, 1 while the halves open, 2 once they are open. While FirstPaintDone is 0, Present may
 * fade the picture in, and needle and scale are left out.
 */
#include "tuner/radio/radio_screen.h"

#include <array>
#include <cstdlib>

#include "framework/comm_link.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/backup.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_texture.h"
#include "tuner/drawer/function_drawer.h"
#include "tuner/panel/panel_state.h"
#include "tuner/panel/settings_panel.h"
#include "tuner/pen_state.h"
#include "tuner/pty_list/pty_list.h"
#include "tuner/radio/dial_tuning.h"
#include "tuner/radio/frequency_dial.h"
#include "tuner/radio/radio_buttons.h"
#include "tuner/radio/radio_gestures.h"
#include "tuner/radio/radio_images.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/radio_text_slots.h"
#include "framework/screen_fade.h"
#include "tuner/skin_draw.h"
#include "tuner/status_block.h"
#include "tuner/status_overlay.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

constexpr std::uint16_t TEXTURE_BACKGROUND = 0x4208;
constexpr int NEEDLE_HEIGHT = 71;
constexpr std::uint8_t DRAG_SETTLED = 8;
constexpr std::int32_t DRAG_JITTER_PIXELS = 20;

bool PanelOrDrawerOpen() { return Pen().PanelOpen || Pen().DrawerOpen; }
bool PtyMode() { return Status().RadioMode == RADIO_MODE_PTY_LIST; }

// What the first paint starts from: the screen's state reset and the values the later paints
// compare with.
void ResetForFirstPaint() {
  RadioScreenState& radio = Radio();
  PenState& pen = Pen();
  StatusBlock& status = Status();
  DialRecords& dial = radio.Dial;
  dial.DragDelta = 0;
  dial.ScrollOffset = 0;
  // StepDrag drops drags while the count is below 7, so starting at 7 lets one through from the
  // beginning.
  dial.TapSettle = 7;
  dial.SweepDone = 0;
  dial.SweepSteps = 0;
  dial.DialOpening = 0;
  dial.DialState = 0;
  dial.DialPreviewFrequency = status.RadioFrequency.load();
  radio.Texts.TextureOwner = 0;
  radio.Texts.OverlayTextures = 0;
  radio.Texts.LastBand = status.RadioBand.load();
  radio.Texts.LastRadioMode = status.RadioMode.load();
  radio.Texts.LastFrameFrequency = status.RadioFrequency.load();
  radio.BackgroundSaved = 0;
  radio.PanelUsedBefore = 0;
  radio.DrawerCloseRequest = 0;
  radio.DrawerFirstItem = 1;
  radio.DrawerSubPanel = 0;
  Panel().ColourBarMode = COLOUR_CELLS;
  radio.BannerSource = status.SourceBannerCode.load();
  pen.DrawerOpen = 0;
  pen.PanelOpen = 0;
  pen.DialTouched = 0;
  pen.LastTouchTick = kernel::TickCount();
  Screens().TuneState = 0;
  Screens().ControlsVisible = 0;
  DD_SetTextureBgColor(TEXTURE_BACKGROUND);
}

std::uint16_t* FirstPaint() {
  ResetForFirstPaint();
  StatusBlock& status = Status();
  DialRecords& dial = Radio().Dial;
  // The dial begins at the sweep's start instead of the tuned frequency, and the texts are built
  // from the same value so that number and scale agree.
  const SweepStart sweep = SweepStartFor(status.RadioFrequency, status.RadioBand, status.RadioRegion);
  dial.SweepValue = sweep.Start;
  dial.SweepSteps = sweep.Steps;
  dial.DialValue = sweep.Start;
  BuildRadioTexts(sweep.Start, status.RadioBand);
  std::uint16_t* buffer;
  // Before the first fade, the old screen is saved and the new one drawn into the GUI buffer, by
  // which Present knows that it has to fade. Later entries draw into the normal buffer.
  if (Screens().RadioFadeDone == 0) {
    DD_SaveScreenImage(nullptr);
    buffer = DD_GetGuiBuffer();
  } else {
    buffer = DD_GetBufferAddr();
  }
  Pen().HighlightButton = BUTTON_NONE;
  DrawBackground(buffer);
  DrawFeatureIndicator(buffer);
  DrawBandIndicators(buffer);
  DrawStateMarks(buffer, true);
  if (ControlsActive()) {
    DrawDialHalvesClosed(buffer);
    DrawPresetButtons(buffer, false);
  }
  return buffer;
}

void CommitTuning() {
  PenState& pen = Pen();
  ScreenState& screens = Screens();
  if (!pen.DialTouched || pen.PenIsDown || Radio().Dial.ListVelocity != 0) return;
  pen.DialTouched = 0;
  if (screens.TuneState != 1) return;
  const std::int32_t value = Radio().Dial.DialValue;
  // The high byte goes first: 9850 is sent as [12 26 7A].
  WriteMcuCommand(std::array<std::uint8_t, 3>{0x12, static_cast<std::uint8_t>((value >> 8) & 0xFF),
                                              static_cast<std::uint8_t>(value & 0xFF)});
  // State 2 still keeps LaterPaint from copying RadioFrequency into the dial, so the picked value
  // stays shown until TuneState is 0 again.
  screens.TuneState = 2;
}

void StepSweep() {
  DialRecords& dial = Radio().Dial;
  if (dial.SweepDone) return;
  const StatusBlock& status = Status();
  const SweepPaint paint = NextSweepPaint(dial.SweepSteps, status.RadioFrequency, status.RadioBand, status.RadioRegion);
  dial.SweepSteps = paint.Steps;
  // The last step leaves DialValue as LaterPaint set it, so the sweep comes to rest on that value.
  if (paint.Done) {
    dial.SweepValue = dial.DialValue.load();
    dial.SweepDone = 1;
  } else {
    dial.DialValue = paint.Shown;
    dial.SweepValue = paint.Shown;
  }
  Screens().RedrawFlag = 1;
}

void StepDrag() {
  PenState& pen = Pen();
  DialRecords& dial = Radio().Dial;
  if (pen.DialTouched && pen.PenIsDown) {
    dial.ListVelocity = 0;
    // The delta is positive when the pen has moved left of the origin.
    dial.DragDelta = pen.DragOrigin.x - PenPointNow().x;
  } else if (!pen.PenIsDown) {
    Radio().Pty.FlickSampling = 0;
    dial.TapSettle = DRAG_SETTLED;
  }
  if (std::abs(dial.DragDelta) < DRAG_JITTER_PIXELS) {
    std::uint8_t settle = dial.TapSettle;
    // Below 20 pixels the count rises by one per paint: from 1 it runs 2 to 6 with the drag held
    // at zero, and the sixth paint jumps to 8, where small movements pass too. A longer movement
    // gets there at once.
    if (settle < 10) ++settle;
    if (settle > 6) settle = DRAG_SETTLED;
    dial.TapSettle = settle;
  } else {
    dial.TapSettle = DRAG_SETTLED;
  }
  if (dial.TapSettle < 7) {
    dial.ListVelocity = 0;
    dial.DragDelta = 0;
    dial.ScrollOffset = 0;
    return;
  }
  if (!pen.PenIsDown) {
    dial.DragDelta = 0;
    dial.ListVelocity = 0;
  }
  if (dial.ListVelocity == 0 && dial.DragDelta == 0) return;
  const StatusBlock& status = Status();
  const DragStep step = ApplyDrag(dial.DragDelta, dial.DialValue, status.RadioFrequency, status.RadioBand, status.RadioRegion);
  dial.DialValue = step.Value;
  // The origin follows the pen but keeps the pixels ApplyDrag left over: if the pen then rests,
  // the next delta is exactly that remainder.
  pen.DragOrigin.x = PenPointNow().x + step.Remainder;
  Screens().RedrawFlag = 1;
}

// A later paint up to its buffer; in mode 7 the PTY list is painted into it instead of the radio.
struct LaterBuffer {
  std::uint16_t* Buffer;
  bool ListPainted;
};

LaterBuffer LaterPaint() {
  RadioScreenState& radio = Radio();
  PenState& pen = Pen();
  // The request is served before the overlay tests, so this same paint already runs with the
  // drawer closed and draws the background anew.
  if (radio.DrawerCloseRequest) {
    pen.DrawerOpen = 0;
    radio.DrawerSubPanel = 0;
    radio.BackgroundSaved = 0;
    radio.DrawerCloseRequest = 0;
  }
  const bool ptyMode = PtyMode();
  if (!PanelOrDrawerOpen()) {
    if (ptyMode) {
      std::uint16_t* buffer = DD_GetBufferAddr();
      DrawPtyList(buffer);
      return {buffer, true};
    }
    radio.PanelUsedBefore = 0;
    // The order matters: CommitTuning sends the value the last paint left, the tuned frequency is
    // copied before sweep and drag because both may replace it, and the texts follow once the
    // value stands for this paint.
    CommitTuning();
    if (Screens().TuneState == 0) radio.Dial.DialValue = static_cast<std::int32_t>(Status().RadioFrequency.load());
    StepSweep();
    StepDrag();
    UpdateRadioTexts();
  }
  // An opening panel is shown like a first paint: the GUI buffer and FirstPaintDone 0 make Present
  // fade it in, and CommonTail sets the flag back to 1.
  if (pen.PanelOpen && !radio.PanelUsedBefore && !ptyMode) {
    DD_SaveScreenImage(nullptr);
    Screens().FirstPaintDone = 0;
    radio.BackgroundSaved = 0;
    return {DD_GetGuiBuffer(), false};
  }
  std::uint16_t* buffer = DD_GetBufferAddr();
  if (ptyMode) DrawPtyList(buffer);
  return {buffer, ptyMode};
}

void LaterDrawing(std::uint16_t* buffer) {
  RadioScreenState& radio = Radio();
  const bool animated = AnimatedBackground();
  // A still background is drawn once and saved before anything lies on it, and later paints
  // restore that copy. Whatever changes the background has to clear BackgroundSaved.
  if (animated || !radio.BackgroundSaved) {
    DrawBackground(buffer);
    if (!animated) {
      DD_SaveScreenImage(buffer);
      radio.BackgroundSaved = 1;
    }
  } else {
    DD_RestoreScreenImage(buffer);
  }
  DrawFeatureIndicator(buffer);
  if (!PanelOrDrawerOpen()) {
    DrawStateMarks(buffer, false);
    if (!Pen().DrawerOpen && ControlsActive()) DrawDialHalves(buffer);
    if (ControlsActive()) DrawPresetButtons(buffer, true);
    DrawBandIndicators(buffer);
  }
  DrawPressedButton(buffer);
  if (Pen().PanelOpen) DrawSettingsPanel(buffer);
  if (Pen().DrawerOpen) DrawFunctionDrawer(buffer);
}

void DrawNeedle(std::uint16_t* buffer) {
  if (!ControlsActive() || PanelOrDrawerOpen() || Screens().FirstPaintDone != 1) return;
  const RadioSection& s1 = SkinSectionOf(1);
  const SkinIcon& needle = s1.Icons[6];
  const int base = s1.Icons[5].y + needle.y;
  DialRecords& dial = Radio().Dial;
  if (dial.DialState != 0) {
    DrawImageAt(buffer, needle.Name, needle.x, base, DRAW_BLENDED);
    return;
  }
  // The needle slides down out of the dial's top edge: drawn above its place, with what lay above
  // painted back over it.
  const bool kept = DD_SaveBackupImg(buffer, {needle.x, base - NEEDLE_HEIGHT, 6, NEEDLE_HEIGHT}, 0) == 1;
  // From 0 the offset runs 35, 61 and then 80, cut to 71, so the needle arrives in three paints.
  // DialOpening is borrowed for this and goes back to 0 at the end, because the halves start their
  // own stages from there.
  int offset = static_cast<int>(dial.DialOpening) * 3 / 4 + 35;
  bool opened = false;
  if (offset > NEEDLE_HEIGHT) {
    offset = NEEDLE_HEIGHT;
    dial.DialState = 1;
    opened = true;
  }
  dial.DialOpening = static_cast<std::uint32_t>(offset);
  DrawImageAt(buffer, needle.Name, needle.x, base - NEEDLE_HEIGHT + offset, DRAW_BLENDED);
  if (kept) DD_DrawBackupImg(buffer, 0);
  if (opened) dial.DialOpening = 0;
}

void Present(std::uint16_t* drawn) {
  ScreenState& screens = Screens();
  if (screens.FirstPaintDone == 0 && drawn == DD_GetGuiBuffer()) {
    FadeInOverSavedScreen(drawn);
    Radio().Texts.TextureOwner = TEXTURES_TAKEN_OVER;
    screens.RadioFadeDone = 1;
    // A panel that is fading in comes through here too and keeps its textures.
    if (!Pen().PanelOpen) DD_ReleaseAllTexture();
    return;
  }
  if (screens.FirstPaintDone == 0) {
    // Drawn straight into the drawing buffer: shown as it is, the textures rebuilt next time.
    Radio().Texts.TextureOwner = TEXTURES_TAKEN_OVER;
    screens.RadioFadeDone = 1;
  }
  DD_ReleaseBuffer();
  DD_Show();
}

void CommonTail(std::uint16_t* buffer, bool listPainted) {
  ScreenState& screens = Screens();
  // The calls set the layers: the dial, the needle over it and the status overlay on top.
  if (!listPainted) DrawFrequencyDial(buffer, Status().RadioBand, Radio().Dial.DialValue);
  DrawNeedle(buffer);
  DrawStatusOverlay(buffer, Status().VolumeByte);
  Present(buffer);
  // The flag is set after drawing and Present, since both read it to recognise a first paint.
  screens.FirstPaintDone = 1;
  screens.RedrawFlag = 1;
  ServeArrowLongPress();
}

}  // namespace

void DrawRadioScreen() {
  ScreenState& screens = Screens();
  // Coming from another screen forces a first paint even if FirstPaintDone was left at 1.
  if (screens.PaintedScreen != SCREEN_RADIO) {
    screens.FirstPaintDone = 0;
    screens.PaintedScreen = SCREEN_RADIO;
  }
  if (screens.FirstPaintDone == 0) {
    CommonTail(FirstPaint(), false);
    return;
  }
  const LaterBuffer later = LaterPaint();
  if (!later.ListPainted) LaterDrawing(later.Buffer);
  CommonTail(later.Buffer, later.ListPainted);
}

}  // namespace tuner
