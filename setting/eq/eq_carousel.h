#pragma once
// The EQ screen's preset carousel: a strip of the eight EQ type names in 110-pixel slots along the
// bottom edge. The user drags or flicks it, or steps it with buttons 7 and 8; when it comes to rest
// on a type the microcontroller did not report, the type is asked for ([C3, 2F + type]). A strip
// the user did not move walks quietly to the reported type; one the user moved and the
// microcontroller did not confirm jumps back 1000 ms after it came to rest. An EqType outside 1..8
// is no preset: the strip rests where it is, walks nowhere and asks for nothing of its own accord.
// It runs once per paint on the redraw thread.

#include <cstdint>

namespace setting {

inline constexpr int CAROUSEL_SLOT = 110;
inline constexpr int CAROUSEL_STEP_START = 70;
inline constexpr std::uint32_t CAROUSEL_REVERT_MS = 1000;

// Buttons 7 (next type) and 8 (previous type) start a step.
void StartCarouselStep(bool next);

// One paint's motion, commands and drawing of the strip into `buffer`.
void RunCarousel(std::uint16_t* buffer);

// The strip stands still (no offset, no speed).
bool CarouselAtRest();

}  // namespace setting
