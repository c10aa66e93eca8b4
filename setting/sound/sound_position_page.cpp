/*
 * Paints screen 12, which is either a grid with a marker and four channel delays or a picture of
 * the chosen preset, by SoundPageVariant. OpenChannelPagePaint, the backdrop and the channel
 * buttons are shared with the delay page, so the value textures must lie in the slots those
 * expect. SoundData[0] has two meanings: the preset number on the presets page, the balance on the
 * grid. Each paint requests the next, which also drives the marker's animation.
 */
#include "setting/sound/sound_channel_pages.h"

#include <string>

#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/home_skin.h"
#include "setting/screen_paint.h"
#include "setting/setting_state.h"
#include "setting/sound_page_frame.h"
#include "setting/sound_page_state.h"
#include "setting/text_table.h"

namespace setting {
namespace {

constexpr int GRID_TITLE_TEXT = 7;
constexpr int PRESETS_TITLE_TEXT = 11;
constexpr int VALUE_TEXT = 16;
constexpr std::size_t FADER_ENTRY = 78;
constexpr std::size_t BALANCE_ENTRY = 79;
constexpr int POSITION_OFFSET = 16;  // positions are shown as value - 16

const SoundSectionRecords& Sound() { return Skin().SoundSection; }

bool PresetsPage() { return Screens().SoundPageVariant != 0; }
int TitleText() { return PresetsPage() ? PRESETS_TITLE_TEXT : GRID_TITLE_TEXT; }

// "%s %d".
std::u16string LabelAndNumber(std::size_t entry, int number) {
  // The digits and a minus sign are ASCII, so copying char by char to UTF-16 is enough.
  const std::string digits = std::to_string(number);
  return EntryText(entry) + u" " + std::u16string(digits.begin(), digits.end());
}

void RenderGridTexts() {
  const ScreenData& data = Data();
  const SkinText& font = Sound().Text[0];
  // Slot 2 gets the fader from byte 1 and slot 3 the balance from byte 0. A byte of 20 is shown as
  // 4, one of 10 as -6.
  RenderWhenChanged(0, data.SoundData[1], font, LabelAndNumber(FADER_ENTRY, data.SoundData[1] - POSITION_OFFSET), 2);
  RenderWhenChanged(1, data.SoundData[0], font, LabelAndNumber(BALANCE_ENTRY, data.SoundData[0] - POSITION_OFFSET), 3);
  // Textures 6..9 show delay bytes 2, 4, 3 and 5.
  constexpr std::size_t DELAY_BYTES[4] = {2, 4, 3, 5};
  // The two middle bytes are swapped: k = 1 takes byte 4 into the second value slot, which
  // DrawChannelButtons shows between buttons 42 and 43. Cache bytes 2..5 go with k, not with the
  // data byte.
  for (std::size_t k = 0; k < 4; ++k) {
    const std::uint8_t value = data.SoundData[DELAY_BYTES[k]];
    RenderWhenChanged(2 + k, value, Sound().Text[VALUE_TEXT], DelayText(value), SOUND_FIRST_VALUE_SLOT + static_cast<int>(k));
  }
}

void DrawTabBar(std::uint16_t* buffer) {
  DrawTitleButtons(buffer, Touch().HighlightId);
  const SkinIcon& tab4 = Sound().Button1[3];
  DrawImage(buffer, Sound().Flag[PresetsPage() ? 6 : 0].Name1, tab4.x, tab4.y);
  DrawIconAt(buffer, Sound().Button1[4]);
  if (ButtonSeventeenShown()) DrawImage(buffer, Sound().Flag[7].Name0, Sound().Button1[16].x, Sound().Button1[16].y);
  // DrawGrid runs later in the paint and reads the id anew, so with the pen up its buttons are
  // drawn unpressed at once.
  if (!Touch().PenIsDown) Touch().HighlightId = 0;
}

// Preset 1..6 is FLASH 5 Name0..5, preset 7 FLASH 4 Name5; others have no picture.
const char16_t* PresetPicture(std::uint8_t preset) {
  if (preset >= 1 && preset <= 6) return Sound().Flash[5].Name[preset - 1];
  if (preset == 7) return Sound().Flash[4].Name[5];
  return nullptr;
}

// The marker's frames: FLASH 1 Name1..5, then FLASH 2 Name0..2.
const char16_t* MarkerImage(std::uint8_t frame) {
  // Frame 4 is FLASH 1 Name5 and frame 5 FLASH 2 Name0; the remainder keeps the index within three
  // images for a larger frame too.
  return frame < 5 ? Sound().Flash[1].Name[frame + 1] : Sound().Flash[2].Name[(frame - 5) % 3];
}

void DrawGrid(std::uint16_t* buffer, int s) {
  const SoundSectionRecords& sound = Sound();
  const std::uint32_t id = Touch().HighlightId;
  DrawChannelBackdrop(buffer, s);
  DrawImage(buffer, sound.Flash[1].Name[0], sound.Flash[1].x + s, sound.Flash[1].y);
  for (std::uint32_t button = 6; button <= 9; ++button) {
    const SkinIcon& place = sound.Button1[button - 1];
    // Buttons 6 and 7 share one pressed image, 8 and 9 the other.
    const char16_t* image = id == button ? sound.Flash[0].Name[button <= 7 ? 0 : 1] : place.Name;
    DrawImage(buffer, image, place.x + s, place.y);
  }
  DrawChannelButtons(buffer, s);
  SoundPageState& pages = SoundPages();
  const std::uint8_t frame = pages.MarkerFrame;
  // Both values at 16 put the marker at 300 + 112 = 412 and 324 - 96 = 228. A larger fader value
  // moves it up, in step with GridTouchValues, so a change of scale must be made in both.
  DrawImage(buffer, MarkerImage(frame), s + 300 + 7 * Data().SoundData[0], 324 - 6 * Data().SoundData[1]);
  // One frame per paint, from 7 back to 0, so the speed follows the paint rate. The count is kept
  // in SoundPages because nothing local outlasts a paint.
  pages.MarkerFrame = static_cast<std::uint8_t>((frame + 1) % 8);
  const SkinText& fader = sound.Text[2];
  const int faderTop = fader.y - 12;
  // The fader text is centred in a box 200 pixels wide, while the balance text starts at the
  // corner of its box.
  DD_DrawTexture(buffer, {fader.x + s - 50, faderTop, fader.x + s + 150, faderTop + fader.FontSize + 28}, pixbase::kPlaceCentred, 2);
  const SkinText& balance = sound.Text[3];
  const int balanceTop = balance.y - 6;
  DD_DrawTexture(buffer, {balance.x + s, balanceTop, balance.x + s + 200, balanceTop + balance.FontSize + 8}, pixbase::kPlaceAtCorner, 3);
}

}  // namespace

void DrawSoundPositionPage() {
  const ScreenPaint paint = BeginScreenPaint(SCREEN_SOUND_POSITION);
  std::uint16_t* buffer = paint.buffer;
  ScreenState& s = Screens();
  // Must come before the texts are rendered: on a first paint it marks every cached value for
  // rebuilding.
  const int slide = OpenChannelPagePaint(paint.firstPaint, TitleText);
  DrawStaticBackground(buffer);
  DrawImage(buffer, Sound().Flag[9].Name0, Sound().Flag[9].x, Sound().Flag[9].y);
  if (PresetsPage()) {
    if (const char16_t* picture = PresetPicture(Data().SoundData[0])) {
      DrawImage(buffer, picture, Sound().Flash[5].x + slide, Sound().Flash[5].y);
    }
  } else {
    // Rendered once per request; the new marker keeps later paints from repeating it. The presets
    // page has no channel buttons and skips captions and values altogether.
    if (s.DrawnValueCache[CACHE_CAPTIONS] == CAPTIONS_DELAY) {
      RenderSoundCaptions(false);
      s.DrawnValueCache[CACHE_CAPTIONS] = CAPTIONS_RENDERED;
    }
    RenderGridTexts();
  }
  DrawTabBar(buffer);
  if (s.FirstPaintDone && !PresetsPage()) DrawGrid(buffer, slide);
  DrawSoundTitleTexts(buffer);
  EndScreenPaint(paint);
  s.RedrawFlag = 1;
}

}  // namespace setting
