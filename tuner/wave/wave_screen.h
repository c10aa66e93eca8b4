#pragma once
// The wave screen (screen 5): a full-screen loop of thirty wave frames over the radio's picture,
// one frame per pass of the redraw thread, from "Wave_30A" down to "Wave_01A" and round again.

#include <cstdint>
#include <string>

namespace tuner {

inline constexpr std::uint32_t WAVE_FRAMES = 30;

// The frame shown at paint pass `pass`: "Wave_30A" for pass 1 ... "Wave_01A" for pass 30;
// "Wave_30A" for any other pass.
std::u16string WaveFrameName(std::uint32_t pass);

void DrawWaveScreen();

}  // namespace tuner
