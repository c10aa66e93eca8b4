/*
 * Turns pen points into knob positions, frequency quarters and band values, and supplies the fixed
 * texts. A knob point passes from KnobAngle through KnobStep to a position; PointPosition maps it
 * directly, while DragPosition also looks at where the knob stood. Each result depends on the
 * arguments and constant tables alone.
 */
#include "setting/eq/eq_dial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace setting {
namespace {

constexpr std::array<std::array<std::u16string_view, 4>, EQ_KNOBS> FREQUENCY_TEXTS = {{
    {u"60Hz", u"80Hz", u"100Hz", u"160Hz"},
    {u"0.5KHz", u"1.0KHz", u"1.5KHz", u"2.5KHz"},
    {u"10.0KHz", u"12.5KHz", u"15.0KHz", u"17.5KHz"},
}};

constexpr std::array<std::u16string_view, EQ_BANDS> BAND_CAPTIONS = {u"63",  u"100", u"160", u"250", u"400", u"630",
                                                                     u"1K",  u"2K",  u"4K",  u"8K",  u"16K"};

// The first x of quarters 2, 3 and 4 of each knob.
constexpr std::array<std::array<int, 3>, EQ_KNOBS> QUARTER_BOUNDS = {{{119, 145, 171}, {373, 399, 425}, {629, 655, 681}}};

}  // namespace

int KnobAngle(int dx, int dy) {
  if (dx == 0 && dy == 0) return 90;
  if (dx == 0) return dy < 0 ? 0 : 180;
  if (dy == 0) return dx > 0 ? 90 : 270;
  const double degrees = std::atan(double(std::abs(dx)) / double(std::abs(dy))) * 180.0 / std::numbers::pi;
  // The angle off the vertical, which the signs then place in a quadrant: (30, -30) gives 45, (30,
  // 30) gives 135, (-30, 30) gives 225. Just left of straight up it can round to 0 and return 360,
  // which ends at position 14 as 0 does.
  const int a = static_cast<int>(std::lround(degrees));
  if (dy < 0) return dx > 0 ? a : 360 - a;
  return dx > 0 ? 180 - a : 180 + a;
}

int KnobStep(int angle) { return (angle + 6) / 12; }

int StepToPosition(int step) {
  if (step <= 13) return step + KNOB_POSITION_MIDDLE;
  if (step <= 15) return KNOB_POSITION_MAX;
  return step - 16;
}

// The ends meet at the bottom of the dial, where step 15 is position 28 and step 16 is 0. A knob
// at 27 whose pen crosses to the left therefore stops at 28. It leaves 28 only at a step below 16,
// and leaves 0 only at one above 16.
int DragPosition(int current, int step, int dx) {
  if (current == KNOB_POSITION_MAX && step >= 16) return KNOB_POSITION_MAX;
  if (current == 0 && step <= 16) return 0;
  if (current > 0 && current < 12 && (dx > 0 || step == 15)) return 0;
  if (current > 16 && current < KNOB_POSITION_MAX && dx < 0) return KNOB_POSITION_MAX;
  return StepToPosition(step);
}

int PointPosition(int dx, int dy) { return StepToPosition(KnobStep(KnobAngle(dx, dy))); }

bool NearKnobCentre(int dx, int dy) {
  return std::abs(dx) < KNOB_CENTRE_RADIUS && std::abs(dy) < KNOB_CENTRE_RADIUS &&
         dx * dx + dy * dy <= KNOB_CENTRE_RADIUS * KNOB_CENTRE_RADIUS;
}

std::uint8_t KnobQuarter(int knob, int x) {
  if (knob < 1 || knob > EQ_KNOBS) return 0;
  const std::array<int, 3>& bounds = QUARTER_BOUNDS[knob - 1];
  std::uint8_t quarter = 1;
  for (const int bound : bounds) quarter += x >= bound ? 1 : 0;
  return quarter;
}

std::optional<int> TrackValue(int y, int top, int bottom) {
  const int span = bottom - top;
  if (span <= 0) return std::nullopt;
  // round(29 * offset / span) with halves up, in whole numbers; the value is kept in 0..29.
  const long long offset = std::clamp(y - top, 0, span);
  // For a track from 100 to 390, y 245 is offset 145, exactly 14.5; that rounds up to 15, so the
  // value is 14.
  const long long rounded = (2LL * BAND_VALUE_MAX * offset + span) / (2LL * span);
  return BAND_VALUE_MAX - static_cast<int>(rounded);
}

std::u16string_view KnobFrequencyText(int knob, int choice) {
  if (knob < 1 || knob > EQ_KNOBS || choice < 1 || choice > 4) return {};
  return FREQUENCY_TEXTS[knob - 1][choice - 1];
}

std::u16string_view BandCaption(int band) {
  if (band < 0 || band >= EQ_BANDS) return {};
  return BAND_CAPTIONS[band];
}

// The added 8 is needed because a C++ remainder keeps the sign: for -1, -2 becomes 6 and the
// result is 7.
int WrapEqType(int type) { return ((type - 1) % 8 + 8) % 8 + 1; }

}  // namespace setting
