/*
 * Makes the panel's text textures in one go, from the skin's text styles and the UI language. The
 * tab captions are narrowed by language to a percentage of their normal width. Since all textures
 * are released first, the texts of the screen below are gone too and have to be rebuilt after the
 * panel closes.
 */
#include "tuner/panel/panel_texts.h"

#include "framework/skin_text_texture.h"
#include "platform/pixbase/text_texture.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/radio_text_slots.h"
#include "tuner/radio_texts.h"
#include "tuner/status_block.h"
#include "tuner/tuner_start.h"

namespace tuner {
namespace {

constexpr int TEXT_TITLE = 63, TEXT_SIXTH = 69, TEXT_SEVENTH = 68;
constexpr int TEXT_THEME_WAIT = 28;  // of section 2
constexpr std::size_t SEVENTH_SLOT_ENTRY = 92;

}  // namespace

int TabCaptionWidth(std::uint32_t language, std::uint32_t tab) {
  if (language == 0 || language == 3 || language == 4) return 100;
  if (language == 5 && tab == 2) return 70;
  return 85;
}

void MakePanelTextures() {
  const RadioSection& s1 = SkinSectionOf(1);
  // Must come first, as it would also drop the slots made before it, the clock's included.
  DD_ReleaseAllTexture();
  RebuildClockSlot();
  CreateTextTexture(s1.Texts[TEXT_TITLE], nullptr, 1, PANEL_SLOT_TITLE);
  const std::uint32_t language = Started().ConfigCopy.LanguageIndex;
  for (std::uint32_t tab = 1; tab <= 4; ++tab) {
    // Tab 3, for example, takes text 66 and slot 4.
    const int slot = PANEL_SLOT_FIRST_CAPTION + static_cast<int>(tab) - 1;
    CreateTextTextureWidth(s1.Texts[TEXT_FIRST_TAB_CAPTION + static_cast<int>(tab) - 1], nullptr, 1, slot,
                           TabCaptionWidth(language, tab));
  }
  CreateTextTexture(s1.Texts[TEXT_SIXTH], nullptr, 1, 6);
  const std::u16string seventh = TextToDraw(TextTable()[SEVENTH_SLOT_ENTRY], nullptr);
  CreateTextTexture(s1.Texts[TEXT_SEVENTH], seventh.c_str(), 1, 7);
  CreateTextTexture(SkinSectionOf(2).Texts[TEXT_THEME_WAIT], nullptr, 1, PANEL_SLOT_THEME_WAIT);
}

}  // namespace tuner
