/*
 * Renders the texts of the sound screens into numbered texture slots and draws them with the
 * shared images. Rendering and drawing are separate: a text is rendered on entry or when its value
 * changes, while the draw functions only place what the slots hold. BeginSoundPage has to come
 * first, because it resets the state that the clock's change test relies on.
 */
#include "setting/sound_page_frame.h"

#include <array>
#include <cstdio>

#include "framework/skin_text_texture.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/clock_text.h"
#include "setting/general_state.h"
#include "setting/home_skin.h"
#include "setting/setting_objects.h"
#include "setting/setting_state.h"
#include "setting/sound_page_state.h"
#include "setting/text_table.h"

namespace setting {
namespace {

constexpr std::size_t LEVEL_CAPTION_ENTRY = 194;

// The caption records (slot 4, slot 5) of colour themes 0..5.
constexpr std::array<std::array<int, 2>, 6> THEME_CAPTIONS = {{{15, 14}, {18, 17}, {20, 19}, {22, 21}, {24, 23}, {26, 25}}};

// Copies each char into a char16_t, which is right for the plain ASCII that the two formats below
// produce.
std::u16string Narrow(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

}  // namespace

// The reset comes before the clock: it sets the remembered hour and minute to 255, so a normal
// time counts as changed and the clock is rendered. It also precedes the title, which stores its
// variant in the state just reset.
void BeginSoundPage(int titleText) {
  ResetSoundPageState();
  Touch().HighlightId = 0;
  Screens().StaticLayerSaved = 0;
  General().SlideStep = 0;
  General().SlideDone = 0;
  RefreshSoundClock();
  RenderSoundTitle(titleText);
}

void RefreshSoundClock() {
  SoundPageState& pages = SoundPages();
  const std::uint8_t hour = Status().HourByte;
  const std::uint8_t minute = Status().Minute;
  if (pages.LastHour == hour && pages.LastMinute == minute) return;
  pages.LastHour = hour;
  pages.LastMinute = minute;
  RenderSoundText(Skin().GeneralSection.Text[0], ClockText(hour, minute), SOUND_CLOCK_SLOT);
}

void RenderSoundTitle(int titleText) {
  // Remembers the variant this title belongs to, so a later change of variant can be noticed.
  SoundPages().SoundTitleVariant = Screens().SoundPageVariant.load();
  DD_ReleaseTexture(SOUND_TITLE_SLOT);
  CreateTextTexture(Skin().SoundSection.Text[titleText], nullptr, 0, SOUND_TITLE_SLOT);
}

void DrawSoundTitleTexts(std::uint16_t* buffer) {
  const SkinText& clock = Skin().SoundSection.Text[0];
  // The text starts 6 pixels above the record's y: with y 20 and font size 30 the clock spans 14
  // to 44, and the title, 28 taller, would span 14 to 72.
  DD_DrawTexture(buffer, {clock.x, clock.y - 6, clock.x + 100, clock.y - 6 + clock.FontSize}, pixbase::kPlaceAtCorner,
                 SOUND_CLOCK_SLOT);
  const SkinText& title = Skin().SoundSection.Text[1];
  DD_DrawTexture(buffer, {title.x, title.y - 6, title.x + 100, title.y - 6 + title.FontSize + 28}, pixbase::kPlaceAtCorner,
                 SOUND_TITLE_SLOT);
}

bool DrawTitlePressedLook(std::uint16_t* buffer, std::uint32_t id) {
  if (id != 1 && id != 2) return false;
  const SkinIcon& place = Skin().GeneralSection.Button1[id - 1];
  DrawImage(buffer, Skin().GeneralSection.Flash[0].Name[id - 1], place.x, place.y);
  return true;
}

void DrawTitleButtons(std::uint16_t* buffer, std::uint32_t id) {
  for (const int i : {0, 1}) {
    if (id == static_cast<std::uint32_t>(i + 1)) {
      DrawTitlePressedLook(buffer, id);
    } else {
      DrawIconAt(buffer, Skin().SoundSection.Button1[i]);
    }
  }
}

void RenderSoundCaptions(bool levelPage) {
  General().SlideDone = 0;
  General().SlideStep = 0;
  DD_ReleaseTexture(SOUND_CAPTION_SLOT);
  DD_ReleaseTexture(SOUND_CAPTION_SLOT + 1);
  const std::uint32_t theme = Screens().ConfigCopy.ColourIndex;
  // The slots are already released here, so a theme outside the table does not keep the former
  // theme's captions, and the array is not read past its end.
  if (theme >= THEME_CAPTIONS.size()) return;
  const SoundSectionRecords& sound = Skin().SoundSection;
  const SkinText& first = sound.Text[THEME_CAPTIONS[theme][0]];
  if (levelPage) {
    const std::u16string caption = EntryText(LEVEL_CAPTION_ENTRY);
    CreateTextTexture(first, caption.c_str(), 0, SOUND_CAPTION_SLOT);
  } else {
    // With no text passed, the record's own text is rendered.
    CreateTextTexture(first, nullptr, 0, SOUND_CAPTION_SLOT);
  }
  CreateTextTexture(sound.Text[THEME_CAPTIONS[theme][1]], nullptr, 0, SOUND_CAPTION_SLOT + 1);
}

std::u16string LevelText(int value) {
  char text[16];
  // A stored 10 is 0 dB, so 3 gives "-7 dB" and 20 gives "10 dB".
  std::snprintf(text, sizeof text, "%d dB", value - 10);
  return Narrow(text);
}

std::u16string DelayText(int value) {
  char text[16];
  // The value is in whole milliseconds and the ".0" is fixed text: 12 gives "12.0 ms".
  std::snprintf(text, sizeof text, "%d.0 ms", value);
  return Narrow(text);
}

void RenderSoundText(const SkinText& record, const std::u16string& text, int slot) {
  DD_ReleaseTexture(slot);
  CreateTextTexture(record, text.c_str(), 0, slot);
}

void RenderWhenChanged(std::size_t cacheByte, std::uint8_t value, const SkinText& record, const std::u16string& text,
                       int slot) {
  SharedWord<std::uint8_t>& cached = Screens().DrawnValueCache[cacheByte];
  // The cache byte stands for what the slot holds. Code that releases or refills the slot by
  // another way must change the byte too, or an equal value will not be rendered again.
  if (cached == value) return;
  RenderSoundText(record, text, slot);
  cached = value;
}

void DrawImage(std::uint16_t* buffer, const char16_t* name, int x, int y) {
  DD_DrawUiObject(buffer, 0, name, x, y, pixbase::kDrawBlend);
}

void DrawIconAt(std::uint16_t* buffer, const SkinIcon& icon, int dx, int dy) { DrawImage(buffer, icon.Name, icon.x + dx, icon.y + dy); }

void DrawStaticBackground(std::uint16_t* buffer) {
  // The background goes first because the images after it are blended over it.
  Bg_DrawUiObject(buffer, Objects().BackgroundBuffer);
  DrawIconAt(buffer, Skin().SoundSection.Icon[0]);
  DrawImage(buffer, Skin().GeneralSection.Icon[0].Name, 0, 0);
}

}  // namespace setting
