/*
 * Renders the equaliser's texts into numbered texture slots, which the drawing code later places.
 * Functions for changing values also store the value they rendered, and Repaint compares it with
 * the current one to decide when to call them again. Both faces use slots 3 to 11, so
 * RenderFaceTexts must run when the type changes.
 */
#include "setting/eq/eq_texts.h"

#include <cstdio>
#include <string>

#include "framework/skin_text_texture.h"
#include "platform/pixbase/text_texture.h"
#include "setting/clock_text.h"
#include "setting/eq/eq_dial.h"
#include "setting/eq/eq_screen_state.h"
#include "setting/home_skin.h"
#include "setting/setting_state.h"
#include "setting/text_table.h"

namespace setting {
namespace {

constexpr std::size_t FIRST_KNOB_LABEL_ENTRY = 60;
constexpr std::uint32_t LANGUAGE_HEBREW = 6;

// Widens each char on its own, which is enough for the ASCII numbers made here.
std::u16string Narrow(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// The slot's old texture is released before a new one is created in it. A null text passes no
// override to the texture call.
void Render(const SkinText& record, const std::u16string* text, int slot, int widthPercent = 100) {
  DD_ReleaseTexture(slot);
  const char16_t* overrideText = text ? text->c_str() : nullptr;
  if (widthPercent == 100) {
    CreateTextTexture(record, overrideText, 0, slot);
  } else {
    CreateTextTextureWidth(record, overrideText, 0, slot, widthPercent);
  }
}

const EqSectionRecords& Eq() { return Skin().EqSection; }

}  // namespace

void RenderEqClock() {
  EqScreenState& eq = EqScreen();
  // The time is stored before the text is made, so a change in between leaves the stored value old
  // and the next paint renders the clock again.
  eq.LastHour = Status().HourByte.load();
  eq.LastMinute = Status().Minute.load();
  const std::u16string text = ClockText(Status().HourByte, Status().Minute);
  Render(Skin().GeneralSection.Text[0], &text, EQ_CLOCK_SLOT);
}

void RenderEqTitle() { Render(Eq().Text[1], nullptr, EQ_TITLE_SLOT); }

void RenderKnobValue(int knob, bool ownRecord) {
  EqScreenState& eq = EqScreen();
  const int position = eq.m_EqKnobPos[knob];
  eq.m_EqKnobShown[knob] = static_cast<std::uint8_t>(position);
  char number[16];
  // The sign comes from the subtraction: position 20 gives 6 and position 3 gives -11.
  std::snprintf(number, sizeof number, " %d", position - KNOB_POSITION_MIDDLE);
  const std::u16string text = EntryText(FIRST_KNOB_LABEL_ENTRY + knob) + Narrow(number);
  Render(Eq().Text[ownRecord ? 2 + knob : 2], &text, EQ_KNOB_VALUE_SLOT + knob);
}

void RenderKnobCaption(int knob) { Render(Eq().Text[16 + knob], nullptr, EQ_KNOB_CAPTION_SLOT + knob); }

void RenderKnobFrequency(int knob) {
  const std::uint8_t choice = Data().EqData[3 + knob];
  // Stored even when the choice has no text, so that Repaint does not come back for it in every
  // paint.
  EqScreen().m_EqFreqShown[knob] = choice;
  const std::u16string text(KnobFrequencyText(knob + 1, choice));
  if (text.empty()) {
    // A choice outside 1..4 shows no text.
    DD_ReleaseTexture(EQ_FREQUENCY_SLOT + knob);
    return;
  }
  Render(Eq().Text[19], &text, EQ_FREQUENCY_SLOT + knob);
}

void RenderBandValue(int band) {
  const std::uint8_t value = Data().EqData[6 + band];
  EqScreen().m_EqBandShown[band] = value;
  char number[16];
  // The two places include a minus sign: value 20 gives 06, 14 gives 00, 10 gives -4 and 0 gives
  // -14.
  std::snprintf(number, sizeof number, "%02d", value - KNOB_POSITION_MIDDLE);
  const std::u16string text = Narrow(number);
  Render(Eq().Text[14], &text, EQ_BAND_VALUE_SLOT + band);
}

void RenderTypeNames() {
  const std::uint32_t language = Screens().ConfigCopy.LanguageIndex;
  for (int type = 1; type <= 8; ++type) {
    const int slot = 13 + type;
    // Types 1..8 take TEXT 6..13 unless a language needs another record or a narrower width below.
    // Slot 13 + type must match the slot the carousel draws from.
    const SkinText* record = &Eq().Text[5 + type];
    int width = 100;
    if (type == 1 && language == 9) width = 85;
    if (type == 3) {
      if (language == LANGUAGE_HEBREW) {
        record = &Eq().Text[20];
      } else if (language == 5) {
        width = 80;
      }
    }
    if (type == 8) {
      if (language == LANGUAGE_HEBREW) {
        record = &Eq().Text[21];
      } else if (language == 9 || language == 10) {
        width = 90;
      }
    }
    Render(*record, nullptr, slot, width);
  }
}

void RenderBandCaptions() {
  // Slots 22 to 33 belong to the band face alone, so one rendering on entry lasts through changes
  // of type.
  Render(Eq().Text[15], nullptr, EQ_BAND_FACE_CAPTION_SLOT);
  for (int band = 0; band < EQ_BANDS; ++band) {
    const std::u16string text(BandCaption(band));
    Render(Eq().Text[14], &text, EQ_BAND_CAPTION_SLOT + band);
  }
}

void RenderFaceTexts() {
  EqScreenState& eq = EqScreen();
  if (EqBandFace()) {
    for (int band = 0; band < EQ_BANDS; ++band) RenderBandValue(band);
    eq.ShownFace = 1;
    return;
  }
  for (int knob = 0; knob < EQ_KNOBS; ++knob) {
    RenderKnobValue(knob, true);
    RenderKnobCaption(knob);
    RenderKnobFrequency(knob);
  }
  eq.ShownFace = 0;
}

}  // namespace setting
