/*
 * Paints screens 13 and 15, whose content slides in over a background with tabs and title. Both go
 * through BeginOptionPage: the entry paint renders the texts into texture slots from 2 on and asks
 * for another paint, and later paints only advance the slide and refresh the clock. Content is
 * drawn from SoundChoiceData, which means level and crossover on the subwoofer page but the chosen
 * option on the other. The subwoofer page also saves its background before any content may appear,
 * and renders its level label again when the level differs from the cached one.
 */
#include "setting/sound/sound_option_pages.h"

#include <cstdio>
#include <string>

#include "framework/skin_text_texture.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/button_rects.h"
#include "setting/general_state.h"
#include "setting/home_skin.h"
#include "setting/screen_paint.h"
#include "setting/setting_state.h"
#include "setting/sound_page_frame.h"
#include "setting/sound_page_state.h"
#include "setting/text_table.h"

namespace setting {
namespace {

constexpr int SUBWOOFER_TITLE_TEXT = 8;
constexpr int CHOICE_TITLE_TEXT = 9;
constexpr int CHOICE_LABEL_TEXT = 10;
constexpr std::size_t SUBWOOFER_LEVEL_ENTRY = 82;
constexpr int LEVEL_SLOT = 7;
constexpr int HIGHEST_LEVEL_IMAGE = 16;

const SoundSectionRecords& Sound() { return Skin().SoundSection; }

// Widens each char to one char16_t, which is right for ASCII text such as the numbers and units
// used here.
std::u16string Narrow(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// A level of 5 gives ": 5 dB" or " 5 dB" after the table's text. The byte is at most 255, so the
// number part fits the buffer easily.
std::u16string LevelLabel(bool withColon) {
  char number[24];
  std::snprintf(number, sizeof number, withColon ? ": %d dB" : " %d dB", Data().SoundChoiceData[0].load());
  return EntryText(SUBWOOFER_LEVEL_ENTRY) + Narrow(number);
}

// Tab 4 by the page variant and the delay bit; tab 5 as each page has it; button 17 on screen 13.
void DrawTabs(std::uint16_t* buffer, bool subwoofer) {
  const SoundSectionRecords& sound = Sound();
  DrawTitleButtons(buffer, Touch().HighlightId);
  const SkinIcon& tab4 = sound.Button1[3];
  if (Screens().SoundPageVariant == 0) {
    DrawIconAt(buffer, tab4);
  } else {
    DrawImage(buffer, sound.Flag[(Status().Flags30 & 0x20) ? 8 : 6].Name0, tab4.x, tab4.y);
  }
  const SkinIcon& tab5 = sound.Button1[4];
  if (subwoofer) {
    DrawImage(buffer, sound.Flag[1].Name1, tab5.x, tab5.y);
  } else {
    DrawIconAt(buffer, tab5);
  }
  if (subwoofer && ButtonSeventeenShown()) DrawImage(buffer, sound.Flag[7].Name0, sound.Button1[16].x, sound.Button1[16].y);
  // The subwoofer content is drawn before the tabs and has already used the id, so a released
  // button is still drawn pressed in this paint and plain in the next.
  if (!Touch().PenIsDown) Touch().HighlightId = 0;
}

void DrawSubwooferContent(std::uint16_t* buffer, int s) {
  const SoundSectionRecords& sound = Sound();
  const bool on = SubwooferOn();
  for (const int flag : {3, 4, 5}) {
    // The off state uses Name0 of the same records; both are drawn 24 pixels above their skin
    // position.
    DrawImage(buffer, on ? sound.Flag[flag].Name1 : sound.Flag[flag].Name0, sound.Flag[flag].x + s, sound.Flag[flag].y - 24);
  }
  DrawIconAt(buffer, sound.Icon[5], s);
  if (on) {
    // A level above 16 has no image, and then the place stays empty.
    if (const char16_t* level = SubwooferLevelImage(Data().SoundChoiceData[0])) {
      DrawImage(buffer, level, sound.Flash[3].x + s, sound.Flash[3].y);
    }
  }
  const std::uint32_t id = Touch().HighlightId;
  for (std::uint32_t button = 10; button <= 16; ++button) {
    // Button ids count from 1 and the records from 0, so button 10 is record 9.
    const SkinIcon& place = sound.Button1[button - 1];
    // Buttons 10..14 share one pressed image, while 15 and 16 have one each.
    const char16_t* pressed = sound.Flash[0].Name[button <= 14 ? 2 : button == 15 ? 0 : 1];
    DrawImage(buffer, id == button ? pressed : place.Name, place.x + s, place.y);
  }
  const char16_t* mark = sound.Flash[0].Name[2];
  // The mark goes on button 10 when the subwoofer is on and on button 11 when it is off. It is the
  // pressed image of these buttons, so a chosen button looks like a held one.
  const SkinIcon& onOff = sound.Button1[on ? 9 : 10];
  DrawImage(buffer, mark, onOff.x + s, onOff.y);
  if (on) {
    // For crossover 1 this is record 12, button 13, whose label below is slot 5, "120 Hz". The
    // crossover is marked only while the subwoofer is on.
    const int marked = CrossoverMarkButton(Data().SoundChoiceData[1]);
    if (marked >= 0) DrawImage(buffer, mark, sound.Button1[marked].x + s, sound.Button1[marked].y);
  }
  const auto& rects = ButtonRects().SoundRects;
  // Slots 2..6 are the labels of buttons 10..14 in order, as RenderSubwooferEntryTexts filled
  // them.
  for (int k = 0; k < 5; ++k) {
    const HitRect& r = rects[9 + k];
    DD_DrawTexture(buffer, {r.left + s - 8, r.top + 6, r.right + s + 12, r.bottom}, pixbase::kPlaceCentred, 2 + k);
  }
  if (on) {
    const HitRect& r14 = rects[14];
    const HitRect& r15 = rects[15];
    // The level label is centred over the span from the left of button 15 to the right of button
    // 16.
    DD_DrawTexture(buffer, {r14.left + s + 6, r14.top + 6, r15.right + s + 12, r15.bottom + 12}, pixbase::kPlaceCentred, LEVEL_SLOT);
  }
}

void DrawChoiceContent(std::uint16_t* buffer, int s) {
  const SoundSectionRecords& sound = Sound();
  for (const int icon : {1, 2, 3, 4}) DrawIconAt(buffer, sound.Icon[icon], s - 80);
  const SkinFlash& frame = sound.Flash[1];
  DrawImage(buffer, frame.Name[0], frame.x + s - 80, frame.y);
  const std::uint8_t choice = Data().SoundChoiceData[0];
  // Keeps choice - 1 a valid image index; with any other byte no picture is drawn and no button is
  // marked.
  const bool chosen = choice >= 1 && choice <= 3;
  if (chosen) DrawImage(buffer, sound.Flash[6].Name[choice - 1], frame.x + sound.Flash[6].x + s - 80, frame.y + sound.Flash[6].y);
  for (int k = 0; k < 3; ++k) {
    const SkinIcon& place = sound.Button1[17 + k];
    DrawImage(buffer, chosen && choice == k + 1 ? sound.Flash[0].Name[2] : place.Name, place.x + s, place.y);
  }
  const SkinText& label = sound.Text[CHOICE_LABEL_TEXT];
  DD_DrawTexture(buffer, {label.x + s + 5, label.y, label.x + s + 93, label.y + 56}, pixbase::kPlaceCentred, 2);
  for (int k = 0; k < 3; ++k) {
    const SkinIcon& place = sound.Button1[17 + k];
    // Slots 3..5 hold the digits 1..3 for buttons 18..20. They are drawn after the button images,
    // which would otherwise cover them.
    DD_DrawTexture(buffer, {place.x + s, place.y + 2, place.x + s + 88, place.y + 58}, pixbase::kPlaceCentred, 3 + k);
  }
}

// A paint of screen 13 or 15 and its slide offset (the entry paint shows no content).
struct OptionPaint {
  ScreenPaint paint;
  int slide = 0;
};

OptionPaint BeginOptionPage(std::uint32_t screen, int titleText, void (*renderEntryTexts)()) {
  OptionPaint p{BeginScreenPaint(screen)};
  // The slide is not advanced on the entry paint, so the content starts its movement with the
  // paints that can show it.
  if (p.paint.firstPaint) {
    BeginSoundPage(titleText);
    renderEntryTexts();
    Screens().RedrawFlag = 1;  // the slide-in follows
  } else {
    p.slide = NextSlideOffset();
    RefreshSoundClock();
  }
  return p;
}

// Fills slots 2..7, the numbers that DrawSubwooferContent relies on. A slot is released before
// CreateTextTexture fills it, since an earlier page may have left a texture there.
void RenderSubwooferEntryTexts() {
  const SoundSectionRecords& sound = Sound();
  DD_ReleaseTexture(2);
  CreateTextTexture(sound.Text[4], nullptr, 0, 2);
  DD_ReleaseTexture(3);
  CreateTextTexture(sound.Text[5], nullptr, 0, 3);
  RenderSoundText(sound.Text[5], u"80 Hz", 4);
  RenderSoundText(sound.Text[5], u"120 Hz", 5);
  RenderSoundText(sound.Text[5], u"160 Hz", 6);
  RenderSoundText(sound.Text[5], LevelLabel(false), LEVEL_SLOT);
  // Records the level the label was made for, so that DrawSubwooferPage renders it again only
  // after a change.
  Screens().DrawnValueCache[0] = Data().SoundChoiceData[0].load();
  Screens().DrawnValueCache[1] = Data().SoundChoiceData[1].load();
}

void RenderChoiceEntryTexts() {
  const SkinText& label = Sound().Text[CHOICE_LABEL_TEXT];
  DD_ReleaseTexture(2);
  CreateTextTexture(label, nullptr, 0, 2);
  RenderSoundText(label, u"1", 3);
  RenderSoundText(label, u"2", 4);
  RenderSoundText(label, u"3", 5);
}

}  // namespace

const char16_t* SubwooferLevelImage(std::uint8_t level) {
  const SoundSectionRecords& sound = Sound();
  if (level <= 10) {
    // Six names per record: level 0 is image 15, FLASH 2 Name3; level 3 is image 18, FLASH 3
    // Name0; level 10 is image 25, FLASH 4 Name1.
    const int n = 2 * 6 + 3 + level;  // FLASH 2 Name3 is image 15 of the section's FLASH list
    return sound.Flash[n / 6].Name[n % 6];
  }
  // The images do not go on in storage order here: level 11 jumps to FLASH 7 Name0, and 16 ends at
  // Name5.
  if (level <= HIGHEST_LEVEL_IMAGE) return sound.Flash[7].Name[level - 11];
  return nullptr;
}

// The result is a record index, one less than the button id. Callers must test for -1 before
// indexing.
int CrossoverMarkButton(std::uint8_t crossover) { return crossover <= 2 ? 11 + crossover : -1; }

void DrawSubwooferPage() {
  OptionPaint p = BeginOptionPage(SCREEN_SUBWOOFER, SUBWOOFER_TITLE_TEXT, RenderSubwooferEntryTexts);
  std::uint16_t* buffer = p.paint.buffer;
  ScreenState& s = Screens();
  if (!p.paint.firstPaint && Data().SoundChoiceData[0] != s.DrawnValueCache[0]) {
    // The cache is set before LevelLabel reads the byte again. If a frame changes the level in
    // between, the two differ at the next paint and the label is rendered once more.
    s.DrawnValueCache[0] = Data().SoundChoiceData[0].load();
    RenderSoundText(Sound().Text[5], LevelLabel(true), LEVEL_SLOT);
  }
  DrawStaticBackground(buffer);
  // The content waits for the background saved at the second paint.
  if (s.FirstPaintDone && s.StaticLayerSaved) DrawSubwooferContent(buffer, p.slide);
  DrawTabs(buffer, true);
  // Runs once per entry, on a paint that had no content: the saved image holds background and
  // tabs, but no sliding parts and no title texts. Drawing the content earlier would leave a copy
  // of it in that image.
  if (s.FirstPaintDone && !s.StaticLayerSaved) {
    DD_SaveScreenImage(buffer);
    s.StaticLayerSaved = 1;
  }
  DrawSoundTitleTexts(buffer);
  EndScreenPaint(p.paint);
}

void DrawSoundChoicePage() {
  OptionPaint p = BeginOptionPage(SCREEN_SOUND_CHOICE, CHOICE_TITLE_TEXT, RenderChoiceEntryTexts);
  std::uint16_t* buffer = p.paint.buffer;
  DrawStaticBackground(buffer);
  const SkinIcon& seventeen = Sound().Button1[16];
  DrawImage(buffer, Sound().Flag[7].Name1, seventeen.x, seventeen.y);
  DrawTabs(buffer, false);
  // No saved layer is needed here, so the content appears one paint sooner than on the subwoofer
  // page.
  if (Screens().FirstPaintDone) DrawChoiceContent(buffer, p.slide);
  DrawSoundTitleTexts(buffer);
  EndScreenPaint(p.paint);
}

}  // namespace setting
