/*
 * Computes dial values from the arguments alone and holds no state. SweepStartFor gives a start
 * and a step count; that count goes through NextSweepPaint again and again until Done. ApplyDrag
 * stands apart and returns the pixels to carry into the next call.
 */
#include "tuner/radio/dial_tuning.h"

#include <algorithm>

#include "tuner/frequency_text.h"

namespace tuner {
namespace {

constexpr std::int32_t FM_LOW = 8750, FM_HIGH = 10800;
constexpr std::int32_t FM3_LOW = 6500, FM3_HIGH = 7400, FM3_SWEEP_START = 7010;
constexpr std::uint8_t FM3_BAND = 3;
constexpr std::uint8_t REGION_LOW_FM3 = 4;

// The AM range of a region, and its sweep's distance and step.
struct AmRegion {
  std::int32_t Low, High, Back, Step;
};
AmRegion AmRegionOf(std::uint8_t region) {
  switch (region) {
    case 1: return {530, 1720, 500, 10};
    case 2: return {520, 1620, 500, 10};
    default: return {522, 1620, 450, 9};
  }
}

std::int32_t SweepUnit(std::uint8_t band, std::uint8_t region) {
  return IsFmBand(band) ? 10 : AmRegionOf(region).Step;
}

SweepStart NoSweep(std::int32_t frequency) { return {frequency, 0}; }

}  // namespace

SweepStart SweepStartFor(std::int32_t frequency, std::uint8_t band, std::uint8_t region) {
  const std::int32_t f = frequency;
  if (IsFmBand(band)) {
    if (f > FM_HIGH) return NoSweep(f);
    // Starts 500 below if that stays above the band's lower end: 10000 gives 9500 and 50 steps,
    // while 8900 starts at 8750 with 15.
    if (f - 500 > FM_LOW) return {f - 500, 50};
    if (f > FM_LOW) return {FM_LOW, (f - FM_LOW) / 10};
    if (f < FM_LOW && region == REGION_LOW_FM3 && band == FM3_BAND && f >= FM3_SWEEP_START && f <= FM3_HIGH) {
      return {FM3_SWEEP_START, (f - FM3_SWEEP_START) / 10};
    }
    return NoSweep(f);  // the band's lowest frequency, or off the band
  }
  const AmRegion am = AmRegionOf(region);
  if (f < am.Low || f > am.High) return NoSweep(f);
  // In region 1 a frequency of 1000 would start at 500, below the band, so it starts at 530 with
  // 47 steps.
  const std::int32_t start = std::max(f - am.Back, am.Low);
  return {start, (f - start) / am.Step};
}

SweepPaint NextSweepPaint(std::int32_t steps, std::int32_t frequency, std::uint8_t band, std::uint8_t region) {
  SweepPaint paint;
  paint.Steps = steps > 0 ? steps * 4 / 5 : 0;
  const std::int32_t unit = SweepUnit(band, region);
  std::int32_t shown = frequency - unit * (paint.Steps * 8 / 10);
  // With no steps left the value goes one unit past the frequency, which makes the next test end
  // the sweep. Earlier, 50 steps at 10000 FM become 40 and show 9680.
  if (paint.Steps == 0) shown += unit;
  if (frequency < shown) {
    paint.Done = true;
    paint.Steps = 0;
    return paint;
  }
  if (IsFmBand(band) && region != REGION_LOW_FM3 && shown < FM_LOW) shown = FM_LOW;
  paint.Shown = shown;
  return paint;
}

DragStep ApplyDrag(std::int32_t delta, std::int32_t value, std::int32_t frequency, std::uint8_t band, std::uint8_t region) {
  // Division truncates towards zero, so the remainder keeps the drag's sign: -20 px in FM region 2
  // changes the value by -20 and leaves -2.
  const std::int32_t q = delta / 9;
  const std::int32_t s = delta * 2 / 9;
  auto step = [&](std::int32_t change, std::int32_t low, std::int32_t high, std::int32_t modulus) {
    return DragStep{std::clamp(value + change, low, high), delta % modulus};
  };
  if (IsFmBand(band)) {
    if (band == FM3_BAND && frequency >= FM3_LOW && frequency <= FM3_HIGH) return step(3 * s, FM3_LOW, FM3_HIGH, 3);
    // 10790 is the last value within the band on the grid of 20 that starts at 8750.
    if (region == 1) return step(20 * q, FM_LOW, 10790, 9);
    if (region == 2) return step(10 * q, FM_LOW, FM_HIGH, 9);
    return step(5 * s, FM_LOW, FM_HIGH, 5);
  }
  const AmRegion am = AmRegionOf(region);
  if (region == 1 || region == 2) return step(10 * q, am.Low, am.High, 10);
  return step(9 * s, am.Low, am.High, 9);
}

}  // namespace tuner
