#pragma once
// The now-playing screen's controls in their normal and pressed looks: the title-bar buttons and
// the indicator, the four- and two-state buttons, the toggles or the wide button, the transport
// (or the iPod audiobook's, or the disc row), the list buttons and the sliding icons.

#include <cstdint>

namespace tuner {

// Ids of the controls beyond the key table.
inline constexpr std::uint32_t NP_WIDE_BUTTON_ID = 69;
inline constexpr std::uint32_t NP_FIRST_DISC_ID = 70, NP_LAST_DISC_ID = 73;
inline constexpr std::uint32_t NP_FIRST_AUDIOBOOK_ID = 20, NP_LAST_AUDIOBOOK_ID = 25;
inline constexpr std::uint32_t NP_SEEK_BAR_ID = 99;
inline constexpr std::uint32_t NP_SWIPE_RIGHT_ID = 97, NP_SWIPE_LEFT_ID = 98;

// The indicator (while frame byte 35 bit 0 is set).
void DrawNowPlayingIndicator(std::uint16_t* buffer);
// The controls of the normal view; a first paint draws them all, whether shown or not, and no
// sliding icons.
void DrawNowPlayingControls(std::uint16_t* buffer, bool firstPaint);
// The pressed look of `id` (nothing for an id without one).
void DrawNowPlayingPressed(std::uint16_t* buffer, std::uint32_t id);
// The pressed look of HighlightButton, which ends while the pen is up.
void DrawHighlightedControl(std::uint16_t* buffer);

}  // namespace tuner
