#pragma once
// The screens of Setting that the booted-unit tests wait for, as the launcher registers them in
// front (ProgramIndex x 0x100 + ModeCode), and the frames their entries take.
#include <cstdint>

#include "framework/comm_map_layout.h"
#include "setting/screen_paint.h"

namespace corvane_testing {

inline constexpr std::uint16_t kMainMenuScreen = ShowCommand(PROGRAM_SETTING, 0x10);
inline constexpr std::uint16_t kGeneralScreen = ShowCommand(PROGRAM_SETTING, 0x60);
inline constexpr std::uint16_t kEqScreen = ShowCommand(PROGRAM_SETTING, 0x62);

// A first paint fades in, one frame for each step.
inline constexpr std::uint32_t kFadeInFrames = setting::FADE_IN_ALPHAS.size();
// The general screen's list then slides in, one paint for each of its five offsets.
inline constexpr std::uint32_t kGeneralEntryFrames = kFadeInFrames + 5;
// A new tab slides in over five paints, and one more puts its labels in their places.
inline constexpr std::uint32_t kTabSlideFrames = 6;

}  // namespace corvane_testing
