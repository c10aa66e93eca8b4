/*
 * Paints the level page, with its slider, choice buttons and clock, and turns touches into
 * microcontroller commands. A touch does not change the level or choice shown: it only sends a
 * command, and the paint draws whatever Data().GeneralData holds. The first paint renders the
 * texts into slots 0 to 9; later paints render the clock or level again only when it differs from
 * the value remembered in the page state.
 */
#include "setting/level_keys/level_page.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/skin_text_texture.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "platform/win/sound_playback.h"
#include "setting/button_rects.h"
#include "setting/clock_text.h"
#include "setting/command_tables.h"
#include "setting/general_state.h"
#include "setting/home_skin.h"
#include "setting/screen_paint.h"
#include "setting/setting_objects.h"
#include "setting/setting_state.h"
#include "setting/sound_page_frame.h"

namespace setting {
namespace {

constexpr int CLOCK_SLOT = 0;
constexpr int LEVEL_SLOT = 9;
constexpr int FIRST_LEVEL_STYLE_TEXT = 8;
constexpr std::int32_t KNOB_TRAVEL = 136;
constexpr std::uint8_t LEVEL_MAX = 10;
constexpr std::uint8_t SLIDER_GROUP = 0xC2, SLIDER_CODE = 0x10;
constexpr HitRect SLIDER = {711, 234, 767, 395};
constexpr std::uint32_t SHORT_NAMES_LANGUAGE = 1;   // the choice text at 80 % width
constexpr std::uint32_t SWAPPED_TEXTS_LANGUAGE = 10;

// The values last rendered, for comparison by the next paint. 0xFF cannot equal an hour masked to
// five bits, so it stands for no clock yet.
struct LevelPageState {
  SharedWord<std::uint8_t> LevelShown;
  SharedWord<std::uint8_t> ClockHour{0xFF};
  SharedWord<std::uint8_t> ClockMinute{0xFF};
};

LevelPageState& Page() {
  static LevelPageState state;
  return state;
}

const LevelSectionRecords& Level() { return Skin().LevelSection; }

std::uint8_t ShownLevel() { return Data().GeneralData[3]; }

void RenderClock() {
  const std::uint8_t hour = Status().HourByte, minute = Status().Minute;
  DD_ReleaseTexture(CLOCK_SLOT);
  const std::u16string text = ClockText(hour, minute);
  CreateTextTexture(Skin().GeneralSection.Text[0], text.c_str(), 1, CLOCK_SLOT);
  // Stored with the same mask DrawLevelPage compares with; if the two differed, the clock could be
  // rendered again at every paint.
  Page().ClockHour = static_cast<std::uint8_t>(hour & 0x1F);
  Page().ClockMinute = minute;
}

// Slot 9: the level as -5..+5 in the colour theme's style; no texture for a theme outside 0..5.
void RenderLevel() {
  DD_ReleaseTexture(LEVEL_SLOT);
  const std::uint8_t level = ShownLevel();
  // Remembered before the theme check, so a theme without a style does not bring the paint back
  // here each time.
  Page().LevelShown = level;
  const std::uint32_t theme = Screens().ConfigCopy.ColourIndex;
  if (theme > COLOUR_INDEX_MAX) return;
  char text[16];
  // Level 7 gives "02", level 5 "00" and level 3 "-2".
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(level) - 5);
  const std::u16string shown(text, text + std::char_traits<char>::length(text));
  CreateTextTexture(Level().Text[FIRST_LEVEL_STYLE_TEXT + theme], shown.c_str(), 0, LEVEL_SLOT);
}

void RenderEntryTexts() {
  RenderClock();
  for (int k = 0; k < 8; ++k) {
    // Text k goes to slot k + 1 because slot 0 holds the clock; DrawTexts relies on this shift.
    const int slot = k + 1;
    DD_ReleaseTexture(slot);
    if (k == 1 && Screens().ConfigCopy.LanguageIndex == SHORT_NAMES_LANGUAGE) {
      CreateTextTextureWidth(Level().Text[k], nullptr, 0, slot, 80);
    } else {
      CreateTextTexture(Level().Text[k], nullptr, 0, slot);
    }
  }
  RenderLevel();
}

// The id (3..6) that shows a choice value as selected; 0 for none.
std::uint32_t SelectedChoiceId(std::uint8_t choice) {
  // Values 1 and 2 are crossed: 1 selects id 4 and 2 selects id 3, matching the command order in
  // LevelButtonAction.
  constexpr std::array<std::uint32_t, 5> IDS = {0, 4, 3, 5, 6};
  return choice < IDS.size() ? IDS[choice] : 0;
}

void DrawButtons(std::uint16_t* buffer) {
  TouchState& t = Touch();
  const std::uint32_t pressed = t.HighlightId;
  const std::uint32_t selected = SelectedChoiceId(Data().GeneralData[2]);
  const GeneralSectionRecords& general = Skin().GeneralSection;
  for (std::uint32_t id : {1u, 2u}) {
    // The normal icon is the fallback when no pressed look was drawn for this id.
    if (!DrawTitlePressedLook(buffer, pressed == id ? id : 0)) DrawIconAt(buffer, general.Button1[id - 1]);
  }
  for (std::uint32_t id = 3; id <= 6; ++id) {
    const SkinFlag& flag = Level().Flag[id - 3];
    DrawImage(buffer, id == pressed || id == selected ? flag.Name1 : flag.Name0, flag.x, flag.y);
  }
  for (std::uint32_t id : {7u, 8u}) {
    const SkinIcon& button = Level().Button1[id - 1];
    // One record holds both pressed looks, Name0 for id 7 and Name1 for id 8; the position comes
    // from the button itself.
    const SkinFlag& pressedLook = Level().Flag[4];
    if (pressed == id) {
      DrawImage(buffer, id == 7 ? pressedLook.Name0 : pressedLook.Name1, button.x, button.y);
    } else {
      DrawIconAt(buffer, button);
    }
  }
  // Cleared only after drawing, so a tap shorter than the time between two paints still shows its
  // pressed look once.
  if (!t.PenIsDown) t.HighlightId = 0;
}

void DrawAt(std::uint16_t* buffer, int slot, const SkinText& place, int placement = pixbase::kPlaceAtCorner) {
  DD_DrawTexture(buffer, {place.x, place.y, place.x + 86, place.y + 44}, placement, slot);
}

void DrawTexts(std::uint16_t* buffer) {
  const SkinText& clock = Skin().GeneralSection.Text[0];
  DD_DrawTexture(buffer, {clock.x, clock.y - 6, clock.x + 100, clock.y - 6 + clock.FontSize}, pixbase::kPlaceAtCorner, CLOCK_SLOT);
  const SkinText& title = Skin().GeneralSection.Text[1];
  DD_DrawTexture(buffer, {title.x, title.y - 6, title.x + 100, title.y + title.FontSize + 22}, pixbase::kPlaceAtCorner, 1);
  const auto& text = Level().Text;
  DrawAt(buffer, 3, text[2]);
  DrawAt(buffer, 4, text[3]);
  // A copy with the x of text 6 and the y of text 4, which puts it on the same line as text 4.
  SkinText beside = text[6];
  beside.y = text[4].y;
  // For this language slots 6 and 7 share that line and slot 5 is not drawn. Otherwise slot 5 is
  // drawn twice on the line, and slots 6 and 7 go to their own places.
  if (Screens().ConfigCopy.LanguageIndex == SWAPPED_TEXTS_LANGUAGE) {
    DrawAt(buffer, 6, text[4]);
    DrawAt(buffer, 7, beside);
  } else {
    DrawAt(buffer, 5, text[4]);
    DrawAt(buffer, 5, beside);
    DrawAt(buffer, 6, text[5]);
    DrawAt(buffer, 7, text[6]);
  }
  const SkinText& t7 = text[7];
  DD_DrawTexture(buffer, {t7.x - 20, t7.y, t7.x + 158, t7.y + 44}, pixbase::kPlaceCentred, 8);
  const SkinText& t9 = text[9];
  DD_DrawTexture(buffer, {t9.x, t9.y, t9.x + 86, t9.y + 60}, pixbase::kPlaceCentred, LEVEL_SLOT);
}

void PlayTestSound() {
  const std::u16string file(LEVEL_TEST_SOUND);
  // Played asynchronously, so the touch handling does not wait for the sound to end.
  win::PlaySoundFile(file.c_str(), win::kSoundAsync);
}

}  // namespace

// The top of the slider is the highest level. Between the ends the division rounds the distance
// down: y = 255 still gives 10, y = 256 gives 9, y = 310 gives 5 and y = 377 gives 1, so 0 is
// reached only from 378 on.
std::uint8_t SliderLevelAt(std::int32_t y) {
  if (y < 242) return LEVEL_MAX;
  if (y >= 378) return 0;
  return static_cast<std::uint8_t>(LEVEL_MAX - (y - 242) * LEVEL_MAX / KNOB_TRAVEL);
}

void DrawLevelPage() {
  if (Screens().LastDrawnScreen != SCREEN_LEVEL) {
    General().PopupNumber = 0;
    General().PopupState = 0;
  }
  const ScreenPaint paint = BeginScreenPaint(SCREEN_LEVEL);
  if (paint.firstPaint) {
    RenderEntryTexts();
  } else {
    if (Page().ClockHour != (Status().HourByte & 0x1F) || Page().ClockMinute != Status().Minute) RenderClock();
    if (Page().LevelShown != ShownLevel()) RenderLevel();
  }
  std::uint16_t* buffer = paint.buffer;
  DrawStaticBackground(buffer);
  DrawIconAt(buffer, Level().Icon[0]);
  DrawIconAt(buffer, Level().Icon[1]);
  // Limited to 10 because a higher value would make the knob's offset negative and lift it above
  // its track. Level 10 gives offset 0, level 5 gives 68 and level 0 gives 136.
  const std::int32_t level = std::min<std::int32_t>(ShownLevel(), LEVEL_MAX);
  DrawIconAt(buffer, Level().Icon[2], 0, KNOB_TRAVEL - level * KNOB_TRAVEL / LEVEL_MAX);
  DrawButtons(buffer);
  DrawTexts(buffer);
  EndScreenPaint(paint);
}

void LevelPenDown() {
  TouchState& t = Touch();
  const PenPoint p = App().LastPenPoint.load();
  const int rect = FindRect(ButtonRects().LevelRects, p.x, p.y);
  // Buttons come before the slider. The slider sets no PressedId and sends its level at pen-down,
  // so it needs nothing from the release.
  if (rect >= 0) {
    t.PressedId = static_cast<std::uint32_t>(rect + 1);
    t.HighlightId = static_cast<std::uint32_t>(rect + 1);
    return;
  }
  // While a button's highlight is still waiting for its paint, a touch on the slider is ignored.
  if (t.HighlightId == 0 && PointInRect(SLIDER, p.x, p.y)) {
    const std::array<std::uint8_t, 3> command = {SLIDER_GROUP, SLIDER_CODE, SliderLevelAt(p.y)};
    WriteMcuCommand(command);
  }
}

std::uint32_t LevelRelease() {
  const PenPoint p = App().LastPenPoint.load();
  // Adding 1 turns a rectangle number into its id and a miss of -1 into 0.
  return static_cast<std::uint32_t>(FindRect(ButtonRects().LevelRects, p.x, p.y) + 1);
}

void LevelButtonAction(std::uint32_t id) {
  switch (id) {
    case 1:
      SendTableCommand(KeyCommands, 1);
      break;
    case 2:
      SendTableCommand(KeyCommands, 0);
      break;
    case 4:
      SendTableCommand(LevelCommands, 0);  // [C2 01], without the test sound
      break;
    case 3:
      SendTableCommand(LevelCommands, 1);
      PlayTestSound();
      break;
    case 5:
    case 6:
    case 7:
    case 8:
      // Ids 5 to 8 send table entries 2 to 5, following the two entries that ids 4 and 3 use.
      SendTableCommand(LevelCommands, id - 3);
      PlayTestSound();
      break;
    default:
      break;
  }
}

}  // namespace setting
