#pragma once
// Screens 13 and 15: the subwoofer page (on or off, crossover, level) and the sound choice page
// (one of three numbered options). They repaint only while their content slides in.

#include <cstdint>

namespace setting {

void DrawSubwooferPage();   // screen 13
void DrawSoundChoicePage(); // screen 15

// The subwoofer level's image: values 0..10 from FLASH 2 Name3 on in storage order, 11..16 FLASH 7
// Name0..5; null above 16, which the skin has no image for.
const char16_t* SubwooferLevelImage(std::uint8_t level);
// The button (BUTTON1 record) that carries the crossover mark: 11 + crossover for 0..2; -1 for a
// crossover byte without a button.
int CrossoverMarkButton(std::uint8_t crossover);

}  // namespace setting
