#pragma once
// The EQ screen's touch: what a pen-down presses (title buttons, knob centres and dials, band
// arrows and tracks, the carousel's buttons and strip), how a pen move drags a knob and times the
// holds of button 9 and the band arrows, what a release finds and what each button does.

#include <cstdint>

namespace setting {

// Button ids of the screen.
inline constexpr std::uint32_t EQ_ID_NEXT_TYPE = 7;
inline constexpr std::uint32_t EQ_ID_PREVIOUS_TYPE = 8;
inline constexpr std::uint32_t EQ_ID_HOLD = 9;
inline constexpr std::uint32_t EQ_ID_ARROW_UP = 20;    // 20..30: above band 0..10
inline constexpr std::uint32_t EQ_ID_ARROW_DOWN = 31;  // 31..41: below band 0..10
inline constexpr std::uint32_t EQ_ID_KNOB_DIAL = 99;
inline constexpr std::uint32_t EQ_HOLD_MS = 1000;

void EqPenDownHitTest();
std::uint32_t EqReleaseHitTest();
void EqButtonAction(std::uint32_t id);

// The screen's part of a pen move: the knob drags, the long press of button 9, the hold repeat of
// the band arrows.
void EqOnPenMove();
// Moves every dragged knob to the pen (nothing on the band face).
void TrackEqKnobs();

// True for a band arrow's id; its command is written by WriteArrowCommand.
bool IsBandArrow(std::uint32_t id);
void WriteArrowCommand(std::uint32_t id);

// The touch box of band b's arrow above (or below) it, and its track's top and bottom.
struct EqBox {
  int left, top, right, bottom;
  bool Holds(int x, int y) const { return left <= x && x < right && top <= y && y < bottom; }
};
EqBox ArrowBox(int band, bool above);
EqBox TrackBox(int band);

}  // namespace setting
