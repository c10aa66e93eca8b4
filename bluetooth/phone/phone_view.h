#pragma once
// The phone view of the main screen (MainView 0): its first paint and its later frames, each in two
// phases, the text preparation and the drawing.
#include <cstdint>

namespace bluetooth {

std::uint16_t* PhoneViewFirstPaint();
void PhoneViewLaterFrame(std::uint16_t* buffer);

}  // namespace bluetooth
