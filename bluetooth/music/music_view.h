#pragma once
// The music view of the main screen (MainView 1).
#include <cstdint>

namespace bluetooth {

std::uint16_t* MusicViewFirstPaint();
void MusicViewLaterFrame(std::uint16_t* buffer);

}  // namespace bluetooth
