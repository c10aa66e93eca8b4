#pragma once
// The sound pages' touch (screens 64, 12, 13 and 15): the buttons a pen-down takes on each page
// (some only while the page allows them), the grid touch of the position page, which sends at
// once, the same rectangles found at the release, and the buttons' commands.

#include <cstdint>

namespace setting {

void SoundPenDownHitTest();
std::uint32_t SoundReleaseHitTest();
void SoundButtonAction(std::uint32_t id);

}  // namespace setting
