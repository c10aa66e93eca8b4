#pragma once
// The FunctionDrawer's text textures: slots 0..16 on the radio screen (the clock, the captions of
// its seven items, their value labels and the two options), 0..3 on the now-playing screen.

#include <cstdint>
#include <string>

namespace tuner {

inline constexpr int DRAWER_SLOT_ITEM3_OFF = 11, DRAWER_SLOT_ITEM3_ON = 12;  // item 3's value label
inline constexpr int DRAWER_SLOT_ITEM4_ON = 9, DRAWER_SLOT_ITEM4_OFF = 10;   // item 4's value label
inline constexpr int DRAWER_SLOT_FIRST_OPTION = 13;                          // 13 and 14
inline constexpr int DRAWER_SLOT_MEDIA_ITEM = 3;                             // the now-playing drawer's item

// The caption slot of radio item 1..7.
int DrawerCaptionSlot(std::uint32_t item);

// The now-playing title of slot 1: the device's text and the media kind's, none for a kind
// outside 1..7.
bool MediaTitleText(std::u16string& text);

// Releases every texture and makes the drawer's slots for the screen (the clock noted).
void MakeDrawerTextures(bool radioScreen);

}  // namespace tuner
