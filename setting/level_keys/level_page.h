#pragma once
// Screen 16, the level page: a choice of four, a level from -5 to +5 on a slider that answers the
// pen's first touch, and a test sound after most choices. The microcontroller keeps the values and
// reports them in its 0x60 frames. Renderer and touch routines (screen_handlers.h).

#include <cstdint>
#include <string_view>

namespace setting {

inline constexpr std::u16string_view LEVEL_TEST_SOUND = u"\\NandStore\\VRN\\Skin\\test.wav";

void DrawLevelPage();
void LevelPenDown();
std::uint32_t LevelRelease();
void LevelButtonAction(std::uint32_t id);

// The level the slider gives for a touch at y: 10 above 242, 0 from 378 down.
std::uint8_t SliderLevelAt(std::int32_t y);

}  // namespace setting
