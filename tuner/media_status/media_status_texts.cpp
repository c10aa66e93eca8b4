/*
 * Turns a status code into rendered texts in the slots that the screen draws, and holds the rules
 * on source, iPod control and animation that its painting and touch share. A text comes from a
 * language entry or from the skin record's own text, depending on the code. Only the slots a code
 * needs are written, so on a change the caller has to empty the title and message slots first.
 */
#include "tuner/media_status/media_status_texts.h"

#include <string_view>

#include "framework/language_text.h"
#include "framework/skin_text_texture.h"
#include "platform/pixbase/text_texture.h"
#include "platform/sorbel/sorbel.h"
#include "tuner/media_names.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_texts.h"
#include "tuner/status_block.h"
#include "tuner/tuner_start.h"

namespace tuner {
namespace {

constexpr int ENTRY_LOADING = 17, ENTRY_BAR_SUFFIX = 73, ENTRY_BAR_FIRST = 108, ENTRY_BAR_SECOND = 109,
              ENTRY_BAR_THIRD = 132, ENTRY_BAR_FOURTH = 133, ENTRY_NO_MEDIUM = 143, ENTRY_FIRST_NOTICE = 136;
constexpr int NARROW_PERCENT = 85;

const SkinText& S1Text(int i) { return SkinSectionOf(1).Texts[static_cast<std::size_t>(i)]; }
const SkinText& S2Text(int i) { return SkinSectionOf(2).Texts[static_cast<std::size_t>(i)]; }

void Replace(std::u16string& text, char16_t from, char16_t to) {
  for (char16_t& c : text) {
    if (c == from) c = to;
  }
}

// Swaps each underscore and bar for one space, so the length stays the same.
std::u16string TitleText(std::u16string text) {
  Replace(text, u'_', u' ');
  Replace(text, u'|', u' ');
  return text;
}

void Render(const SkinText& style, const std::u16string& text, int slot) {
  DD_ReleaseTexture(slot);
  CreateTextTexture(style, text.c_str(), 1, slot);
}
// The null text makes the record's own text the one rendered.
void RenderOwn(const SkinText& style, int slot) {
  DD_ReleaseTexture(slot);
  CreateTextTexture(style, nullptr, 1, slot);
}

// A record's own text, as a title.
std::u16string OwnTitle(const SkinText& style) {
  const TextEntry* entry = FindTextEntry(TextTable(), FieldText(style.TextId));
  // A record whose id has no entry gives an empty title.
  return entry ? TitleText(TextToDraw(*entry, nullptr)) : std::u16string();
}

void BuildControlBarTexts() {
  std::u16string title = MediaSourceName() + LanguageText(ENTRY_BAR_SUFFIX);
  // Only underscores are replaced here; a bar in the name or suffix stays, unlike in TitleText.
  Replace(title, u'_', u' ');
  Render(S2Text(2), title, MS_SLOT_TITLE);
  const std::uint32_t language = Started().ConfigCopy.LanguageIndex;
  Render(S1Text(6), LanguageText(ENTRY_BAR_FIRST), MS_SLOT_MESSAGE);
  DD_ReleaseTexture(MS_SLOT_LINE_2);
  const std::u16string second = LanguageText(ENTRY_BAR_SECOND);
  // The second line alone goes through the call that takes a width: 85 percent for language 9, 100
  // for the others.
  CreateTextTextureWidth(S1Text(6), second.c_str(), 1, MS_SLOT_LINE_2,
                         language == LANGUAGE_NARROW_LINE ? NARROW_PERCENT : 100);
  if (language == LANGUAGE_FOUR_LINES) {
    Render(S1Text(6), LanguageText(ENTRY_BAR_THIRD), MS_SLOT_LINE_3);
    Render(S1Text(6), LanguageText(ENTRY_BAR_FOURTH), MS_SLOT_LINE_4);
  }
}

}  // namespace

std::u16string MediaSourceName() {
  switch (Status().MediaSource) {
    case 1: return LanguageText(7);
    case 2: return LanguageText(9);
    // Bit 0 of the second indicator byte picks entry 31 over entry 8 for source 3.
    case 3: return LanguageText((Status().IndicatorFlags[1] & 0x01) ? 31 : 8);
    default: return u"   ";
  }
}

bool MediaIpodControlled() {
  // The library is asked last, and only when the source and the indicator bit already fit.
  return Status().MediaSource == 3 && (Status().IndicatorFlags[1] & 0x01) != 0 && GetIPODControlStatus() == 1;
}

bool AnimatedStatusCode(std::uint8_t code) { return code < 4 || code == 18 || code == 19; }

void BuildMediaStatusTexts(std::uint8_t code) {
  if (code >= 1 && code <= 3) {
    // The title follows the code and not MediaSource: code 2 takes index 1, so entry 9 in style 3.
    static constexpr int TITLE_ENTRIES[] = {7, 9, 8}, TITLE_STYLES[] = {1, 3, 2};
    Render(S2Text(TITLE_STYLES[code - 1]), TitleText(LanguageText(TITLE_ENTRIES[code - 1])), MS_SLOT_TITLE);
    Render(S2Text(5), LanguageText(ENTRY_LOADING), MS_SLOT_MESSAGE);
    return;
  }
  if ((code >= 4 && code <= 9) || (code >= 16 && code <= 19)) {
    // The medium's states, each with the message of its own record.
    static constexpr int MESSAGE_TEXTS[] = {19, 21, 20, 22, 23, 24};
    // The table is not in rising order, so codes 4 to 9 need it: 6 gives record 20. Codes 16 to 19
    // run straight on from record 25, so 18 gives 27.
    const int message = code <= 9 ? MESSAGE_TEXTS[code - 4] : 25 + (code - 16);
    Render(S2Text(2), TitleText(MediaSourceName()), MS_SLOT_TITLE);
    RenderOwn(S2Text(message), MS_SLOT_MESSAGE);
    return;
  }
  if (code == 15) {
    // The title is the record's own text, whatever the source is.
    Render(S1Text(75), OwnTitle(S1Text(75)), MS_SLOT_TITLE);
    Render(S2Text(24), LanguageText(ENTRY_NO_MEDIUM), MS_SLOT_MESSAGE);
    return;
  }
  if (code == MS_CODE_CONTROL_BAR) {
    BuildControlBarTexts();
    return;
  }
  // Codes 48 to 54 map to entries 136 to 142, for example 50 to 138, and get no title. A code that
  // reaches this line outside that range renders nothing.
  if (code >= 48 && code <= 54) Render(S1Text(24), LanguageText(ENTRY_FIRST_NOTICE + (code - 48)), MS_SLOT_MESSAGE);
}

}  // namespace tuner
