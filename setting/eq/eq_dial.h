#pragma once
// The arithmetic of the EQ screen's knobs and band sliders, free of any state: the angle of a
// touch around a knob's centre, its step and knob position, how a drag pins at the ends of the
// range, the quarter of a knob centre a tap falls in, and the value a touch on a band track asks
// for.

#include <cstdint>
#include <optional>
#include <string_view>

namespace setting {

inline constexpr int EQ_KNOBS = 3;
inline constexpr int EQ_BANDS = 11;
inline constexpr int KNOB_POSITION_MAX = 28;   // positions 0..28, shown as -14..+14
inline constexpr int KNOB_POSITION_MIDDLE = 14;
inline constexpr int BAND_VALUE_MAX = 29;      // a track touch asks for 0..29
inline constexpr int KNOB_CENTRE_RADIUS = 64;  // a touch this near the centre is a tap on it
inline constexpr int KNOB_DIAL_SQUARE = 242;

// Whole degrees clockwise from straight up (screen y grows downward), 0..359; the centre itself
// counts as 90.
int KnobAngle(int dx, int dy);
// (angle + 6) / 12: 0..30.
int KnobStep(int angle);
// The plain mapping of a step to a knob position: 0..13 -> 14..27, 14 and 15 -> 28, 16..30 -> 0..14.
int StepToPosition(int step);
// The position a drag moves a knob to from `current`, with the step and horizontal distance of
// the pen: it pins at 0 and 28 rather than jump across the bottom of the dial.
int DragPosition(int current, int step, int dx);
// The position of a pen point at (dx, dy) from the centre.
int PointPosition(int dx, int dy);

// Within 64 pixels of the centre.
bool NearKnobCentre(int dx, int dy);

// The quarter 1..4 of knob `knob` (1..3) that a release at screen x falls in; the bounds are fixed
// screen columns whatever the skin.
std::uint8_t KnobQuarter(int knob, int x);

// The value a touch at y asks for on a track from `top` to `bottom` (29 at the top, 0 at the
// bottom, halves rounded up); none for a track whose bottom is not below its top.
std::optional<int> TrackValue(int y, int top, int bottom);

// The text of a knob's frequency choice (1..4); empty for another choice.
std::u16string_view KnobFrequencyText(int knob, int choice);
// The caption of band 0..10.
std::u16string_view BandCaption(int band);

// A type number brought back onto the ring 1..8 (0 is 8, 9 is 1, -1 is 7).
int WrapEqType(int type);

}  // namespace setting
