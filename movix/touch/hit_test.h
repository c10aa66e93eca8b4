#pragma once
// Which button of the current screen the pen point is on: the table of each screen, the buttons a
// frame hides, and the layout of the disc bar.
#include <cstdint>

namespace movix {

inline constexpr std::uint32_t BUTTON_DOWN_BIT = 0x80000000u;
inline constexpr std::uint32_t BUTTON_ID_MASK = 0xFFFFu;

// The disc bar's layout: the bar of pictures and VCDs (frame byte 0x41 is 2, or the picture
// settings are shown), else the main bar.
bool AltBarLayout();
// The slider's id in the disc bar's layout: 18 in the alt bar, 19 in the main bar.
std::uint32_t SliderButton();
// The id the picture slider's left end becomes while a picture setting is chosen.
inline constexpr std::uint32_t PICTURE_RESET_BUTTON = 20;

// The 1-based id of the first rectangle of the current screen's table that PenPoint hits, or 0;
// with `down` non-zero a found id has BUTTON_DOWN_BIT set.
std::uint32_t HitTestMovixButton(int down);

}  // namespace movix
