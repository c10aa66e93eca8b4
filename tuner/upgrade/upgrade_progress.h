#pragma once
// The upgrade progress screen (screen 10, ModeCodes 0xA0..0xA2 and 0xA4..0xA6) while the
// microcontroller draws an image from the card: the title, an animation, the percentage and a bar
// in the theme's colour; "OK" at 0xA2, "Failed" or "OK" at 0xA6. While FirmwareTotal is 0 (no
// reply yet) only the title and the animation show.

#include <cstdint>
#include <string>

namespace tuner {

inline constexpr std::int32_t PROGRESS_BAR_PIXELS = 453;

// The percentage of figure B of total (not 0) and the bar's fill, in 64 bits and held to 0..100 %
// and 0..453 pixels: a position beyond the total shows a full bar.
std::int32_t ProgressPercent(std::uint64_t figure, std::uint64_t total);
std::int32_t ProgressBarPixels(std::uint64_t figure, std::uint64_t total);
// "%02d%", or "%02d.%02d%" with the hundredths for ModeCode 0xA5; "00%" or "00.00%" at 0 %.
std::u16string ProgressText(std::uint8_t modeCode, std::uint64_t figure, std::uint64_t total);

void DrawUpgradeProgress();

}  // namespace tuner
