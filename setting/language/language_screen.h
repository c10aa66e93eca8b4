#pragma once
// Screen 14, the language screen: the user picks one of eleven languages, then a region, and
// confirms; [F0, LanguageCode, region] goes to the microcontroller and the configuration is saved.
// Entering the screen makes the unit English at once. Renderer and touch routines
// (screen_handlers.h).

#include <cstdint>

namespace setting {

void DrawLanguageScreen();
void LanguagePenDown();
std::uint32_t LanguageRelease();
void LanguageButtonAction(std::uint32_t id);

}  // namespace setting
