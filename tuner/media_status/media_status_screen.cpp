/*
 * Paints the screen in one of two ways. A first paint empties the texture slots, builds the clock
 * and the texts of the current code and draws the static layer and the texts; a later paint
 * rebuilds only what changed since the cached clock and code, then draws every layer again from
 * the background up. The order of the layers matters, because each one covers what lies under it.
 * The highlighted button is shared with the touch code: a paint draws its pressed look and drops
 * it once the pen is up.
 */
#include "tuner/media_status/media_status_screen.h"

#include "framework/skin_text_texture.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/code_page.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_texture.h"
#include "tuner/frequency_text.h"
#include "tuner/media_status/media_status_state.h"
#include "tuner/media_status/media_status_texts.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/radio_texts.h"
#include "tuner/skin_draw.h"
#include "tuner/status_block.h"
#include "tuner/status_overlay.h"
#include "tuner/tuner_screens.h"
#include "tuner/tuner_start.h"

namespace tuner {
namespace {

constexpr std::uint8_t KIND_FIRST_ONLY = 5, KIND_OTHER_LOOK = 3;
constexpr std::uint32_t ANIM_FRAMES = 16;

const RadioSection& S1() { return SkinSectionOf(1); }
const RadioSection& S2() { return SkinSectionOf(2); }

std::uint8_t Code() { return Status().MediaStatusCode; }
bool SourceWithoutBar() { return Status().MediaSource == 4 || Status().MediaSource == 5; }
std::uint32_t Highlight() { return Pen().HighlightButton; }
// Where the bar's button j stands when the unit does not control an iPod.
std::int32_t BarX(int j) { return 200 * j + 64; }

// Remembers what it rendered, so that later paints can skip the work. The hour is cached by its
// low five bits, the same mask DrawMediaStatus compares with: a byte of 0x4C is kept as 12.
// Without the mask here, a set high bit would make every paint build the clock again.
void BuildClock() {
  const std::uint8_t hour = Status().ClockHour, minute = Status().ClockMinute;
  DD_ReleaseTexture(MS_SLOT_CLOCK);
  CreateTextTexture(S2().Texts[0], ClockText(hour, minute).c_str(), 1, MS_SLOT_CLOCK);
  Radio().Texts.LastClockHour = static_cast<std::uint8_t>(hour & 0x1F);
  Radio().Texts.LastClockMinute = minute;
}

void DrawStatic(std::uint16_t* buffer) {
  Bg_DrawUiObject(buffer, Started().BackgroundBuffer);
  DrawImageAt(buffer, S1().Icons[0].Name, 0, 0, DRAW_BLENDED);
  DrawFlag(buffer, S1().Flags[0], 0, DRAW_BLENDED);
  // Sources 4 and 5 get this flag under every code but 20.
  if (SourceWithoutBar() && Code() != MS_CODE_CONTROL_BAR) DrawFlag(buffer, S1().Flags[1], 0, DRAW_BLENDED);
}

// Steps the frame before drawing it. As a first paint sets the frame to 0 and draws no picture,
// the first image seen is frame 1; after frame 15 comes 0.
void DrawPicture(std::uint16_t* buffer) {
  if (!AnimatedStatusCode(Code())) {
    const SkinFlash& fixed = S2().Flashes[9];
    DrawFlashImage(buffer, fixed, 0, fixed.x, fixed.y, DRAW_BLENDED);
    return;
  }
  RadioScreenState& radio = Radio();
  radio.AnimFrame = radio.AnimFrame >= ANIM_FRAMES - 1 ? 0 : radio.AnimFrame + 1;
  const std::uint32_t k = radio.AnimFrame;
  // The sixteen frames lie in three flash records: six in 5, six in 6 and four in 7. Frame 13
  // gives 13 / 6 = 2 and 13 % 6 = 1, so image 1 of flash 7. The place is always icon 10's plus the
  // offset of flash 5, so the picture stays put when the record changes.
  const SkinIcon& place = S2().Icons[10];
  const SkinFlash& first = S2().Flashes[5];
  DrawFlashImage(buffer, S2().Flashes[5 + k / 6], static_cast<int>(k % 6), place.x + first.x, place.y + first.y,
                 DRAW_BLENDED);
}

void DrawTopPressed(std::uint16_t* buffer) {
  const std::uint32_t id = Highlight();
  if (id == 1 || id == 2) {
    DrawFlag(buffer, S2().Flags[id - 1], 1, DRAW_BLENDED);
    // Cleared only after the pressed look is drawn, so even a very short tap shows for one paint.
    if (!Pen().PenIsDown) Pen().HighlightButton = BUTTON_NONE;
  } else if (id == 4) {
    // Button 4 has no pressed look here, so its highlight goes at once, pen down or not.
    Pen().HighlightButton = BUTTON_NONE;
  }
}

int PlayImage(bool pressed) {
  if (Status().MediaStatusKind == KIND_OTHER_LOOK) return pressed ? 4 : 3;
  return pressed ? 2 : 1;
}

void DrawControlBar(std::uint16_t* buffer) {
  const bool ipod = MediaIpodControlled();
  if (!ipod && SourceWithoutBar()) return;
  const std::uint32_t id = Highlight();
  DrawIcon(buffer, S2().Icons[1], DRAW_BLENDED);
  const SkinIcon& firstPlace = S2().Buttons1[15];
  const SkinFlash& first = S2().Flashes[8];
  const SkinFlag& previous = S2().Flags[11];
  const SkinFlash& play = S2().Flashes[1];
  const SkinFlag& next = S2().Flags[12];
  // Kind 5 leaves the first button alone on the bar; BarAt in the touch code keeps the same rule
  // for presses.
  const bool all = Status().MediaStatusKind != KIND_FIRST_ONLY;
  if (ipod) {
    // The first button has its own pair of images for a controlled iPod, 2 and 3, against 0 and 1
    // below.
    DrawFlashImage(buffer, first, id == 20 ? 3 : 2, firstPlace.x, firstPlace.y, DRAW_BLENDED);
    if (all) {
      DrawFlag(buffer, previous, id == 21 ? 1 : 0, DRAW_BLENDED);
      DrawFlashImage(buffer, play, PlayImage(id == 22), play.x, play.y, DRAW_BLENDED);
      DrawFlag(buffer, next, id == 23 ? 1 : 0, DRAW_BLENDED);
    }
  } else {
    // Without iPod control the x positions are 64, 264, 464 and 664, one in each 200 pixel touch
    // area, and only y comes from the skin.
    DrawFlashImage(buffer, first, id == 20 ? 1 : 0, BarX(0), firstPlace.y, DRAW_BLENDED);
    if (all) {
      DrawFlagImage(buffer, previous, id == 21 ? 1 : 0, BarX(1), previous.y, DRAW_BLENDED);
      DrawFlashImage(buffer, play, PlayImage(id == 22), BarX(2), play.y, DRAW_BLENDED);
      DrawFlagImage(buffer, next, id == 23 ? 1 : 0, BarX(3), next.y, DRAW_BLENDED);
    }
  }
  // Drops the bar's own ids only, and after they were drawn; another highlighted id is left as it
  // is.
  if (id >= 20 && id <= 23 && !Pen().PenIsDown) Pen().HighlightButton = BUTTON_NONE;
}

void DrawLines(std::uint16_t* buffer) {
  const SkinFlash& box = S2().Flashes[9];
  const std::int32_t x = box.x, y = box.y;
  if (Started().ConfigCopy.LanguageIndex == LANGUAGE_FOUR_LINES) {
    DD_DrawTexture(buffer, {x, y - 36, x + 386, y + 204}, 1, MS_SLOT_MESSAGE);
    DD_DrawTexture(buffer, {x, y, x + 386, y + 240}, 1, MS_SLOT_LINE_3);
    DD_DrawTexture(buffer, {x, y + 36, x + 386, y + 276}, 1, MS_SLOT_LINE_2);
    DD_DrawTexture(buffer, {x, y + 72, x + 386, y + 312}, 1, MS_SLOT_LINE_4);
  } else {
    DD_DrawTexture(buffer, {x, y, x + 386, y + 240}, 1, MS_SLOT_MESSAGE);
    DD_DrawTexture(buffer, {x, y + 36, x + 386, y + 276}, 1, MS_SLOT_LINE_2);
  }
}

void DrawCommon(std::uint16_t* buffer, bool firstPaint) {
  const SkinText& clock = S1().Texts[0];
  const SkinText& title = S2().Texts[1];
  DD_DrawTexture(buffer, SmallTextRect(clock), 0, MS_SLOT_CLOCK);
  DD_DrawTexture(buffer, {title.x, title.y - 6, title.x + 220, title.y - 6 + title.FontSize}, 0, MS_SLOT_TITLE);
  const std::uint8_t code = Code();
  if (code == MS_CODE_CONTROL_BAR) {
    DrawControlBar(buffer);
    DrawLines(buffer);
  } else if (AnimatedStatusCode(code)) {
    const SkinIcon& place = S2().Icons[10];
    DD_DrawTexture(buffer, {place.x + 4, place.y + 128, place.x + 208, place.y + 218}, 1, MS_SLOT_MESSAGE);
  } else {
    const SkinFlash& box = S2().Flashes[9];
    DD_DrawTexture(buffer, {box.x, box.y, box.x + 386, box.y + 286}, 1, MS_SLOT_MESSAGE);
  }
  FinishMediaPaint(buffer, firstPaint);
  Screens().RedrawFlag = 1;
}

}  // namespace

void DrawMediaStatus() {
  ScreenState& screens = Screens();
  MediaStatusState& state = MediaStatus();
  // This function itself only zeroes FirstPaintDone, so calls keep coming back to this branch
  // until the flag is nonzero.
  if (screens.PaintedScreen != SCREEN_MEDIA_STATUS || screens.FirstPaintDone == 0) {
    screens.PaintedScreen = SCREEN_MEDIA_STATUS;
    screens.FirstPaintDone = 0;
    screens.RadioFadeDone = 0;
    Radio().AnimFrame = 0;
    // Also empties the line slots, which only code 20 fills again.
    DD_ReleaseAllTexture();
    BuildClock();
    state.LastStatusCode = Code();
    if (Started().ConfigCopy.LanguageIndex == 0) {
      // An index without a page leaves the current code page alone, as does any language but 0.
      if (const auto page = CodePageOfIndex(Status().CodePageIndex)) CodePageSetting(*page);
    }
    BuildMediaStatusTexts(Code());
    DD_SaveScreenImage(nullptr);
    std::uint16_t* buffer = DD_GetGuiBuffer();
    // A button still highlighted from the screen before must not show as pressed on this one.
    Pen().HighlightButton = BUTTON_NONE;
    DrawStatic(buffer);
    DrawCommon(buffer, true);
    return;
  }
  if ((Status().ClockHour & 0x1F) != Radio().Texts.LastClockHour || Status().ClockMinute != Radio().Texts.LastClockMinute) {
    BuildClock();
  }
  if (Code() != state.LastStatusCode) {
    // Both slots are emptied first because not every code fills them: 48 to 54 make only a message
    // and 10 to 14 make nothing, so the old code's text would otherwise stay on the screen.
    DD_ReleaseTexture(MS_SLOT_TITLE);
    DD_ReleaseTexture(MS_SLOT_MESSAGE);
    BuildMediaStatusTexts(Code());
    state.LastStatusCode = Code();
  }
  std::uint16_t* buffer = DD_GetBufferAddr();
  DrawStatic(buffer);
  DrawPicture(buffer);
  DrawTopPressed(buffer);
  DrawCommon(buffer, false);
}

}  // namespace tuner
