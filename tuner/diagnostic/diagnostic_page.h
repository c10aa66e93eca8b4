#pragma once
// The diagnostic page (screen 21, ModeCode 0xFB): four strings and two titled blocks of 25 numbers
// that the microcontroller sends (frame bytes 4..243, kept as they came in DiagnosticTexts), in
// the clock's text style over a black screen. Its two title-bar keys send [08 02] and [08 01].

#include <cstdint>
#include <span>
#include <string>

#include "tuner/touch_core.h"

namespace tuner {

// A line of numbers: " " followed by " %05d" for each.
std::u16string DiagnosticNumberLine(std::span<const std::uint16_t> numbers);

void DrawDiagnosticPage();

extern const ScreenTouch DIAGNOSTIC_PAGE_TOUCH;

}  // namespace tuner
