/*
 * Fills the text texture slots that the drawer draws from. MakeDrawerTextures drops whatever was
 * made before, restores the clock and then builds the radio set or the now-playing set, mixing
 * skin texts with strings taken from the text table. DrawerCaptionSlot has to agree with the slot
 * numbers of the radio set, so change the two together.
 */
#include "tuner/drawer/drawer_texts.h"

#include <string>

#include "framework/skin_text_texture.h"
#include "platform/pixbase/text_texture.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_text_slots.h"
#include "tuner/radio_texts.h"
#include "tuner/status_block.h"
#include "tuner/tuner_start.h"

namespace tuner {
namespace {

constexpr std::uint8_t SEVEN_ITEMS = 2;  // frame byte 29
constexpr std::uint32_t SHORT_CAPTION_LANGUAGE = 8;
constexpr std::size_t SHORT_CAPTION_ENTRY = 30, SHORT_CAPTION_UNITS = 9;
constexpr std::size_t FIRST_OPTION_ENTRY = 74, SECOND_OPTION_ENTRY = 75, ITEM6_ENTRY = 127;
constexpr std::size_t FIRST_KIND_ENTRY = 10;  // kinds 1..7: entries 10..16

std::u16string Entry(std::size_t index) { return TextToDraw(TextTable()[index], nullptr); }

void Make(int section, int text, const std::u16string* override, int flags, int slot) {
  CreateTextTexture(SkinSectionOf(section).Texts[text], override ? override->c_str() : nullptr, flags, slot);
}

// Returns 0 for a device without a text of its own, which leaves the title with the kind's text
// alone.
std::size_t DeviceEntry(std::uint8_t device) {
  switch (device) {
    case 1: return 7;
    case 2: return 8;
    case 3: return 9;
    case 4: return 31;
    default: return 0;
  }
}

void MakeRadioSlots() {
  Make(1, 1, nullptr, 1, 1);
  Make(1, 7, nullptr, 1, 2);
  for (int row = 0; row < 4; ++row) Make(1, 8 + row, nullptr, 1, 3 + row);
  if (Started().ConfigCopy.LanguageIndex == SHORT_CAPTION_LANGUAGE) {
    const std::u16string caption = Entry(SHORT_CAPTION_ENTRY).substr(0, SHORT_CAPTION_UNITS);
    Make(1, 13, &caption, 1, 7);
  } else {
    Make(1, 13, nullptr, 1, 7);
  }
  Make(1, 12, nullptr, 1, 8);
  Make(1, 14, nullptr, 1, DRAWER_SLOT_ITEM4_ON);
  Make(1, 15, nullptr, 1, DRAWER_SLOT_ITEM4_OFF);
  Make(1, 51, nullptr, 0, DRAWER_SLOT_ITEM3_OFF);
  Make(1, 52, nullptr, 0, DRAWER_SLOT_ITEM3_ON);
  // Named locals keep the strings alive while Make passes their c_str() on.
  const std::u16string first = Entry(FIRST_OPTION_ENTRY), second = Entry(SECOND_OPTION_ENTRY);
  Make(1, 14, &first, 1, DRAWER_SLOT_FIRST_OPTION);
  Make(1, 15, &second, 1, DRAWER_SLOT_FIRST_OPTION + 1);
  const std::u16string item6 = Entry(ITEM6_ENTRY);
  Make(1, 15, &item6, 1, 15);
  Make(1, 76, nullptr, 1, 16);
}

void MakeMediaSlots() {
  std::u16string title;
  if (MediaTitleText(title)) Make(2, 1, &title, 1, 1);
  Make(1, 7, nullptr, 1, 2);
  Make(1, 9, nullptr, 1, DRAWER_SLOT_MEDIA_ITEM);
}

}  // namespace

int DrawerCaptionSlot(std::uint32_t item) {
  switch (item) {
    case 1:
    case 2:
    case 3:
    case 4: return 2 + static_cast<int>(item);
    case 5: return 7;
    // Slots 15 and 16 are both made whatever the flags say, so a change between six and seven
    // items needs no new textures. Slot 16 holds the last item's caption: item 6 of six, item 7 of
    // seven.
    case 6: return Status().DrawerFlags == SEVEN_ITEMS ? 15 : 16;
    default: return 16;
  }
}

bool MediaTitleText(std::u16string& text) {
  const std::uint8_t kind = Status().MediaState[1];
  if (kind < 1 || kind > 7) return false;
  const std::size_t device = DeviceEntry(Status().MediaState[0]);
  // Device 2 with kind 4 joins entry 8 and entry 10 + 4 - 1 = 13.
  text = (device ? Entry(device) : std::u16string()) + Entry(FIRST_KIND_ENTRY + kind - 1);
  return true;
}

void MakeDrawerTextures(bool radioScreen) {
  DD_ReleaseAllTexture();
  RebuildClockSlot();
  if (radioScreen) {
    MakeRadioSlots();
  } else {
    MakeMediaSlots();
  }
}

}  // namespace tuner
