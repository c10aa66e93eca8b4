#pragma once
// The media status screen's texts by MediaStatusCode: the title (slot 1) naming the source, the
// message (slot 2) and, for code 20, its further lines (slots 3..5); and the source name rule.

#include <cstdint>
#include <string>

namespace tuner {

inline constexpr int MS_SLOT_CLOCK = 0, MS_SLOT_TITLE = 1, MS_SLOT_MESSAGE = 2, MS_SLOT_LINE_2 = 3,
                     MS_SLOT_LINE_3 = 4, MS_SLOT_LINE_4 = 5;
inline constexpr std::uint8_t MS_CODE_CONTROL_BAR = 20;
inline constexpr std::uint32_t LANGUAGE_FOUR_LINES = 11, LANGUAGE_NARROW_LINE = 9;

// MediaSource 1, 2, 3 (an iPod or not) by its language entry; three spaces for another source.
std::u16string MediaSourceName();
// The iPod plays and the unit controls it.
bool MediaIpodControlled();
// Codes whose picture is the animation.
bool AnimatedStatusCode(std::uint8_t code);

// Renders the texts of `code` into their slots.
void BuildMediaStatusTexts(std::uint8_t code);

}  // namespace tuner
