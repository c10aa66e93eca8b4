#pragma once
// The status overlay every screen of Setting draws last: the volume popup with its level and bars,
// or the mute image, and the numbered indicator, all from HomeSection records.

#include <cstdint>

namespace setting {

inline constexpr std::uint8_t OVERLAY_VOLUME = 0x40;  // level in bits 0-5
inline constexpr std::uint8_t OVERLAY_LEVEL_BITS = 0x3F;
inline constexpr std::uint8_t OVERLAY_MUTE = 0x80;
inline constexpr std::uint8_t INDICATOR_SHOWN = 0x10;
inline constexpr int OVERLAY_BAR_PITCH = 6;
inline constexpr int VOLUME_TEXT_SLOT = 35;
inline constexpr int VOLUME_EXTRA_TEXT_SLOT = 33;
inline constexpr int INDICATOR_TEXT_SLOT = 34;

// HomeSection records the overlay draws.
inline constexpr int OVERLAY_TEXT = 15;          // style and place of the volume and indicator texts
inline constexpr int VOLUME_POPUP_ICON = 5;
inline constexpr int VOLUME_BAR_ICON = 6;        // x, y are offsets from the popup's
inline constexpr int MUTE_ICON = 7;
inline constexpr int INDICATOR_ICON = 11;
inline constexpr int VOLUME_EXTRA_TEXT = 14;     // of the OptionListSection, when Byte32 is 2

// The number of bars for a volume level: level x 56 / 50, rounded down.
constexpr int VolumeBars(int level) { return level * 56 / 50; }

// Draws the overlay for `overlay` (the OverlayByte) into `buffer`.
void DrawStatusOverlay(std::uint16_t* buffer, std::uint8_t overlay);

}  // namespace setting
