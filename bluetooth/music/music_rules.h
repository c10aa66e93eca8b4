#pragma once
// The state tests the music view's drawing and its touch share: the repeat and shuffle keys of a
// profile that has them, and the animation option with its idle hiding of the panel and keys.
#include <cstdint>

#include "bluetooth/bt_state.h"

namespace bluetooth {

inline constexpr std::uint32_t MUSIC_MODE_KEYS_VERSION = 103;
inline constexpr std::uint8_t MUSIC_STATUS_MODE_KEYS = 0x10;
inline constexpr std::uint32_t CONFIG_MUSIC_ANIMATION = 0x80000000u;

// The profile reports its repeat and shuffle modes (status bit 4, version 1.03 or later).
inline bool MusicModeKeysShown() {
  const MusicInfo& music = Bt().Music;
  return (music.StatusByte & MUSIC_STATUS_MODE_KEYS) != 0 && music.ProfileVersion >= MUSIC_MODE_KEYS_VERSION;
}

// The option to play the full-screen animation behind the player.
inline bool MusicAnimationOption() { return (Bt().Config.FlagWord & CONFIG_MUSIC_ANIMATION) != 0; }

// The panel and keys 14-16 are hidden: the animation option is on and the music area went untouched.
inline bool MusicIdleHidden() { return Bt().Pages.MusicIdle == 1 && MusicAnimationOption(); }

}  // namespace bluetooth
