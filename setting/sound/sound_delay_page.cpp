/*
 * Paints screen 64, which shows levels or delays by SoundPageVariant, and holds the pieces that
 * the position page shares with it. A paint opens with OpenChannelPagePaint, renders texts into
 * numbered texture slots only where the DrawnValueCache asks for it, and then draws those slots
 * with the skin images at the slide offset. The channel buttons and the page's own pair wait until
 * FirstPaintDone is set. Each paint requests the next one, which is how new frame data and touches
 * reach the screen.
 */
#include "setting/sound/sound_channel_pages.h"

#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/general_state.h"
#include "setting/home_skin.h"
#include "setting/screen_paint.h"
#include "setting/setting_state.h"
#include "setting/sound_page_frame.h"
#include "setting/sound_page_state.h"

namespace setting {
namespace {

constexpr int DELAY_TITLE_TEXT = 27;
constexpr int LEVEL_TITLE_TEXT = 28;
constexpr int VALUE_TEXT = 16;
// Bytes 2..5 also back the four channel values of the position page; entering either page marks
// them for rebuilding, so neither relies on what the other left there.
constexpr std::size_t VALUE_CACHE[6] = {2, 3, 4, 5, 7, 8};  // DrawnValueCache byte of value k

const SoundSectionRecords& Sound() { return Skin().SoundSection; }

bool LevelPage() { return Screens().SoundPageVariant != 0; }
int TitleText() { return LevelPage() ? LEVEL_TITLE_TEXT : DELAY_TITLE_TEXT; }

void RenderValues() {
  const bool levels = LevelPage();
  for (int k = 0; k < 6; ++k) {
    const std::uint8_t value = Data().SoundData[(levels ? 6 : 12) + k];
    RenderWhenChanged(VALUE_CACHE[k], value, Sound().Text[VALUE_TEXT], levels ? LevelText(value) : DelayText(value),
                      SOUND_FIRST_VALUE_SLOT + k);
  }
}

void DrawTabBar(std::uint16_t* buffer) {
  const std::uint32_t id = Touch().HighlightId;
  DrawTitleButtons(buffer, id);
  const SkinIcon& tab4 = Sound().Button1[3];
  // While button 4 is highlighted on the level page, its tab already takes the look of the delay
  // page.
  const bool delayLook = !LevelPage() || id == 4;
  DrawImage(buffer, Sound().Flag[delayLook ? 0 : 8].Name1, tab4.x, tab4.y);
  DrawIconAt(buffer, Sound().Button1[4]);
  // Cleared after the title buttons were drawn with the id but before the channel buttons read it,
  // so once the pen is up those are drawn unpressed in the same paint.
  if (!Touch().PenIsDown) Touch().HighlightId = 0;
}

// The pair of buttons of the page's own value, its caption and value.
void DrawOwnPair(std::uint16_t* buffer, int s) {
  const std::uint32_t id = Touch().HighlightId;
  const SoundSectionRecords& sound = Sound();
  // The level page has buttons 90 and 91 at the top, the delay page 92 and 93 at the bottom, where
  // the value stands above the caption. Both use the images of the channel buttons, records 20 and
  // 21, or 22 and 23 when pressed.
  if (LevelPage()) {
    DrawIconAt(buffer, sound.Icon[6], s);
    DrawIconAt(buffer, sound.Icon[7], s);
    DrawImage(buffer, sound.Button1[id == 90 ? 22 : 20].Name, s + 372, 86);
    DrawImage(buffer, sound.Button1[id == 91 ? 23 : 21].Name, s + 510, 86);
    DD_DrawTexture(buffer, {s + 372, 80, s + 547, 120}, pixbase::kPlaceCentred, SOUND_CAPTION_SLOT);
    DD_DrawTexture(buffer, {s + 372, 110, s + 547, 150}, pixbase::kPlaceCentred, SOUND_FIRST_VALUE_SLOT + 4);
  } else {
    DrawIconAt(buffer, sound.Icon[5], s, 28);
    DrawImage(buffer, sound.Flash[4].Name[1], sound.Flash[3].x + s, sound.Flash[3].y + 28);
    DrawImage(buffer, sound.Button1[id == 92 ? 22 : 20].Name, s + 372, 408);
    DrawImage(buffer, sound.Button1[id == 93 ? 23 : 21].Name, s + 510, 408);
    DD_DrawTexture(buffer, {s + 372, 440, s + 547, 480}, pixbase::kPlaceCentred, SOUND_CAPTION_SLOT);
    DD_DrawTexture(buffer, {s + 372, 408, s + 547, 448}, pixbase::kPlaceCentred, SOUND_FIRST_VALUE_SLOT + 5);
  }
}

}  // namespace

void DrawChannelButtons(std::uint16_t* buffer, int s) {
  const SoundSectionRecords& sound = Sound();
  const std::uint32_t id = Touch().HighlightId;
  for (int i = 0; i < 9; ++i) {
    const SkinIcon& place = sound.Button1[20 + i];
    const bool pressed = id == static_cast<std::uint32_t>(40 + i);
    // All four pairs share the images of the first two pairs: i = 5 takes record 21, or 23 while
    // pressed. Only the ninth button has images of its own.
    const char16_t* image = i < 8 ? sound.Button1[(pressed ? 22 : 20) + i % 2].Name
                                  : (pressed ? Skin().EqSection.Flag[2].Name1 : sound.Button1[28].Name);
    DrawImage(buffer, image, place.x + s, place.y);
    // Only the left button of a pair draws texts, in the gap before its partner. The caption slot
    // is the same for all pairs; the value slot is i / 2, and its box lies 20 pixels lower.
    if (i < 8 && i % 2 == 0) {
      const int x = place.x + s;
      DD_DrawTexture(buffer, {x + 30, place.y - 24, x + 133, place.y + 48}, pixbase::kPlaceCentred, SOUND_CAPTION_SLOT);
      DD_DrawTexture(buffer, {x + 30, place.y - 4, x + 133, place.y + 68}, pixbase::kPlaceCentred,
                     SOUND_FIRST_VALUE_SLOT + i / 2);
    }
  }
  DD_DrawTexture(buffer, {s + 110, 194, s + 296, 274}, pixbase::kPlaceCentred, SOUND_CAPTION_SLOT + 1);
}

void DrawChannelBackdrop(std::uint16_t* buffer, int slide) {
  const SoundSectionRecords& sound = Sound();
  for (const int flag : {3, 4, 5}) DrawImage(buffer, sound.Flag[flag].Name1, sound.Flag[flag].x + slide, sound.Flag[flag].y);
  for (const int icon : {1, 2, 3, 4}) DrawIconAt(buffer, sound.Icon[icon], slide);
}

int OpenChannelPagePaint(bool firstPaint, int (*titleText)()) {
  ScreenState& s = Screens();
  if (firstPaint) {
    BeginSoundPage(titleText());
    // This covers the captions byte too, so a page that wants its own marker there must set it
    // after this call.
    for (SharedWord<std::uint8_t>& byte : s.DrawnValueCache) byte = DRAWN_VALUE_REBUILD;
    return 0;
  }
  s.StaticLayerSaved = 0;
  const int slide = NextSlideOffset();
  RefreshSoundClock();
  // The variant can change while the page stays open, and then the title must follow without a new
  // first paint.
  if (s.SoundPageVariant != SoundPages().SoundTitleVariant) RenderSoundTitle(titleText());
  return slide;
}

void DrawSoundDelayPage() {
  const ScreenPaint paint = BeginScreenPaint(SCREEN_SOUND_DELAY);
  std::uint16_t* buffer = paint.buffer;
  ScreenState& s = Screens();
  const int slide = OpenChannelPagePaint(paint.firstPaint, TitleText);
  if (paint.firstPaint) s.DrawnValueCache[CACHE_CAPTIONS] = LevelPage() ? CAPTIONS_LEVEL : CAPTIONS_DELAY;
  DrawStaticBackground(buffer);
  DrawImage(buffer, Sound().Flag[9].Name1, Sound().Flag[9].x, Sound().Flag[9].y);

  const std::uint8_t marker = s.DrawnValueCache[CACHE_CAPTIONS];
  // Captions are rendered only when the marker fits the variant shown; the marker is then
  // replaced, so later paints reuse the textures.
  if ((!LevelPage() && marker == CAPTIONS_DELAY) || (LevelPage() && marker == CAPTIONS_LEVEL)) {
    RenderSoundCaptions(LevelPage());
    s.DrawnValueCache[CACHE_CAPTIONS] = CAPTIONS_RENDERED;
  }
  RenderValues();
  DrawTabBar(buffer);

  if (s.FirstPaintDone) {
    DrawChannelBackdrop(buffer, slide);
    DrawChannelButtons(buffer, slide);
    // Taken at this point, the saved image holds the backdrop and channel buttons but not the
    // pieces and the own pair drawn below.
    DD_SaveScreenImage(buffer);
    s.StaticLayerSaved = 1;
    const SkinFlash& fixed = Sound().Flash[7];
    DrawImage(buffer, fixed.Name[2], slide + 320, 140);
    DrawImage(buffer, fixed.Name[3], slide + 504, 140);
    DrawImage(buffer, fixed.Name[4], slide + 320, 300);
    DrawImage(buffer, fixed.Name[5], slide + 506, 300);
    DrawOwnPair(buffer, slide);
  }
  DrawSoundTitleTexts(buffer);
  EndScreenPaint(paint);
  // Set after EndScreenPaint, so that the next paint is due whatever that call leaves in the flag.
  s.RedrawFlag = 1;
}

}  // namespace setting
