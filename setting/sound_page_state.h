#pragma once
// The sound pages' own state (screens 64, 12, 13 and 15), reset on every entry: the page variant
// the title was rendered for, the position marker's animation frame, the clock the clock texture
// shows, and the paints since the entry. The slide-in is the general screen's (SlideStep,
// SlideDone); the rendered values are marked in the screens' DrawnValueCache.

#include <cstdint>

#include "framework/shared_word.h"

namespace setting {

// Which page of the four sound screens is shown.
enum class SoundPage : std::uint8_t {
  Delays,     // screen 64, SoundPageVariant 0 (ModeCode 0x66)
  Levels,     // screen 64, SoundPageVariant 1 (0x64)
  Grid,       // screen 12, SoundPageVariant 0 (0x64)
  Presets,    // screen 12, SoundPageVariant 1 (0x66)
  Subwoofer,  // screen 13 (0x65)
  Choice,     // screen 15 (0x67)
  None,
};

// The page of the current screen and SoundPageVariant.
SoundPage CurrentSoundPage();

struct SoundPageState {
  SharedWord<std::uint32_t> SoundTitleVariant;
  SharedWord<std::uint8_t> MarkerFrame;
  SharedWord<std::uint32_t> LastHour{255};
  SharedWord<std::uint32_t> LastMinute{255};
};

SoundPageState& SoundPages();
void ResetSoundPageState();

// DrawnValueCache bytes.
inline constexpr std::size_t CACHE_CAPTIONS = 6;
inline constexpr std::uint8_t CAPTIONS_DELAY = 127;
inline constexpr std::uint8_t CAPTIONS_LEVEL = 111;
inline constexpr std::uint8_t CAPTIONS_RENDERED = 1;

// The subwoofer is on (Flags10 bit 0x20).
bool SubwooferOn();
// Button 17 is shown and taken: a source plays and the delay pages are not chosen.
bool ButtonSeventeenShown();

}  // namespace setting
