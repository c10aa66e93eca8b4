#pragma once
// The arithmetic of the radio's dial: where the entry sweep starts and how it closes in on the
// frequency, and the whole steps a drag of the dial strip moves the value by, per band and region.
// All signed; values as in the StatusBlock (FM in 10 kHz, AM in kHz).

#include <cstdint>

namespace tuner {

struct SweepStart {
  std::int32_t Start = 0;  // at or below the frequency
  std::int32_t Steps = 0;  // 0: no sweep
};

// The sweep of a dial entered at `frequency`: none (the frequency itself, no steps) for a frequency
// off the band.
SweepStart SweepStartFor(std::int32_t frequency, std::uint8_t band, std::uint8_t region);

// One paint of the sweep: the steps left shrink by a fifth and the dial shows the frequency less
// the steps to go; done once the value would pass the frequency.
struct SweepPaint {
  std::int32_t Steps = 0;
  std::int32_t Shown = 0;  // the dial's value, unless Done
  bool Done = false;
};
SweepPaint NextSweepPaint(std::int32_t steps, std::int32_t frequency, std::uint8_t band, std::uint8_t region);

// A drag of `delta` pixels (positive: the pen moved left, the frequency goes up) applied to `value`:
// the new value, kept in the band's range, and the pixels left over for the next paint.
struct DragStep {
  std::int32_t Value = 0;
  std::int32_t Remainder = 0;
};
DragStep ApplyDrag(std::int32_t delta, std::int32_t value, std::int32_t frequency, std::uint8_t band, std::uint8_t region);

}  // namespace tuner
