#pragma once
// The now-playing screen's arithmetic, free of state: the content's slide step, the knob's sweep
// and relax steps, the seek command's time and the preview's text, and the copy of a cover
// picture into the 800-pixel drawing buffer, clipped at every edge of the screen.

#include <array>
#include <cstdint>
#include <string>

namespace tuner {

struct SlideStep {
  std::int32_t Offset = 0;
  bool Away = false;
  bool Redraw = false;
  bool SweepStarts = false;  // the content came to rest: the knob sweeps from the bar's end
};
// One paint's step of a content standing at `offset` (not 0): by 30 % plus 5 pixels towards 0,
// or, while it leaves, away from it until it is off the screen, then from the other side.
SlideStep NextSlide(std::int32_t offset, bool away, std::int32_t screenWidth);

inline constexpr std::int32_t SWEEP_START = 452;
// The sweeping knob's next distance from the bar's start: 30 % plus 3 pixels less.
std::int32_t SweepStep(std::int32_t distance);
// The drag distance after a released drag's paint: a positive one is dropped, a negative one
// shrinks by 30 % and 3 pixels.
std::int32_t RelaxStep(std::int32_t delta);

struct ClockTime {
  std::int32_t Hours = 0, Minutes = 0, Seconds = 0;
};
// The time at `offset` (0..453) of the bar of a track `totalSeconds` long.
ClockTime SeekTimeAt(std::int32_t totalSeconds, std::int32_t offset);
// [40 1F 00 h m s] for the knob at `offset`.
std::array<std::uint8_t, 6> SeekCommand(std::int32_t totalSeconds, std::int32_t offset);
// The preview's text at `offset`: "01:06:40" from an hour on, else "mm : ss".
std::u16string SeekPreviewText(std::int32_t totalSeconds, std::int32_t offset);

// A time field's text: "h : mm : ss" with hours, else "mm : ss".
std::u16string TimeFieldText(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);

// Copies a w x h RGB565 picture (rows of `w` pixels) with its top-left corner at (x, y) into a
// screen of width x height pixels: only what lies on the screen, and an odd width one column
// narrower. Returns the rows copied.
int CopyCover(std::uint16_t* screen, int width, int height, const std::uint16_t* pixels, int w, int h, int x, int y);

}  // namespace tuner
