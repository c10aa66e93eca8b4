#pragma once
// The fade-in of a screen's first paint: what was drawn into the GUI buffer is blended over the
// saved screen image in four steps (alpha 11, 18, 25 and 32 of 32), each shown.

#include <cstdint>

void FadeInOverSavedScreen(const std::uint16_t* drawn);

