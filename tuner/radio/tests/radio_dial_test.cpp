// The radio's dial: the sweep on entry, the drag of the dial strip and the one TuneCommand at
// release, the dial following the radio again two frames later, and the scale's labels.
#include <cmath>
#include <string>

#include "tuner/radio/dial_tuning.h"
#include "tuner/radio/frequency_dial.h"
#include "tuner/radio_text_slots.h"
#include "tuner/tests/radio_fixture.h"

namespace tuner_testing {
namespace {

using tuner::Pen;
using tuner::Radio;
using tuner::Screens;

constexpr int DIAL_X = 400, DIAL_Y = 330;  // on the dial strip, off the arrows

// The dial does not jump to the station: it closes in with ever smaller moves, and the two arrays
// pin that sequence paint by paint. A change to how the sweep slows down must change both of them
// together.
TEST_F(RadioScreenTest, EnteredAt98MHzTheDialSweepsUpFrom93MHzAndStops) {
  Enter(Station(1, 9810, 3));
  EXPECT_EQ(Dial(), 9310);
  EXPECT_EQ(Record().TextOf(tuner::SLOT_FREQUENCY), u"93.10") << "the first paint shows the sweep's start";
  const std::int32_t shown[] = {9490, 9560, 9610, 9650, 9690, 9720, 9740, 9760, 9770, 9780, 9790, 9800, 9810};
  // The steps left shrink to four fifths, rounded down, at each paint: 50, 40, 32, 25, 20 and on
  // to 1. The dial runs one entry ahead of this count: after the first later paint SweepSteps is
  // 40, while the dial already stands at 9810 - 10 * 32 = 9490.
  const std::int32_t steps[] = {40, 32, 25, 20, 16, 12, 9, 7, 5, 4, 3, 2, 1};
  for (std::size_t i = 0; i < std::size(shown); ++i) {
    SCOPED_TRACE(i + 1);
    Paint();
    EXPECT_EQ(Dial(), shown[i]);
    EXPECT_EQ(Radio().Dial.SweepSteps.load(), steps[i]);
    // Reaching the station is not yet the end: the 13th paint shows 9810 with one step still
    // counted, so the flag must stay 0 there too.
    EXPECT_EQ(Radio().Dial.SweepDone.load(), 0u);
  }
  Paint();
  EXPECT_EQ(Radio().Dial.SweepDone.load(), 1u) << "the 14th later paint ends the sweep";
  EXPECT_EQ(Dial(), 9810);
  Paint();
  EXPECT_EQ(Dial(), 9810);
}

// In each row Start plus Steps times the sweep's pitch gives the frequency back. The pitch is 10,
// but 9 for AM in region 3: 522 + 1 * 9 = 531. Steps stops at 50, so 1710 starts at 1210, and the
// band's bottom shortens the run: 88.00 has only 5 steps above 87.50. A frequency off the band
// starts at itself with 0 steps.
TEST(DialTuning, TheSweepStartsAtOrBelowTheFrequencyAndNotOffTheBand) {
  struct Case {
    const char* what;
    std::int32_t frequency;
    std::uint8_t band, region;
    tuner::SweepStart start;
  } cases[] = {
      {"FM 98.10", 9810, 1, 3, {9310, 50}},
      {"FM 88.00 region 2", 8800, 1, 2, {8750, 5}},
      {"FM 87.50: the band's bottom", 8750, 1, 3, {8750, 0}},
      {"FM3 low band in region 4", 7200, 3, 4, {7010, 19}},
      {"FM below the band", 8000, 1, 3, {8000, 0}},
      {"FM 0", 0, 1, 3, {0, 0}},
      {"FM above the band", 11000, 2, 1, {11000, 0}},
      {"AM 531 region 3", 531, 4, 3, {522, 1}},
      {"AM 1710 region 1", 1710, 4, 1, {1210, 50}},
      {"AM 600 region 2", 600, 5, 2, {520, 8}},
      {"AM below the band", 100, 4, 1, {100, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const tuner::SweepStart start = tuner::SweepStartFor(c.frequency, c.band, c.region);
    EXPECT_EQ(start.Start, c.start.Start);
    EXPECT_EQ(start.Steps, c.start.Steps);
    // The sweep only climbs, so a start above the frequency could not arrive there.
    EXPECT_LE(start.Start, c.frequency);
  }
}

// A positive delta is a drag to the left and raises the frequency. The band's edge cuts the value
// but not the pixel count: 45 px at AM 1700 in region 1 make four steps of 10 kHz, the value stops
// at 1720 instead of 1740, and the 5 px past the last whole step are still returned.
TEST(DialTuning, ADragMovesWholeStepsWithinTheBandAndKeepsTheRest) {
  struct Case {
    const char* what;
    std::int32_t delta, value, frequency;
    std::uint8_t band, region;
    tuner::DragStep step;
  } cases[] = {
      {"FM region 1, 19 px left: 400 kHz, 1 px kept", 19, 9810, 9810, 1, 1, {9850, 1}},
      {"FM region 1 at the top", 27, 10780, 10780, 1, 1, {10790, 0}},
      {"FM region 2, 9 px right at 87.50", -9, 8750, 8750, 1, 2, {8750, 0}},
      {"FM region 2, 18 px left", 18, 9000, 9000, 2, 2, {9020, 0}},
      {"FM region 3, 9 px left: two 50 kHz steps", 9, 9000, 9000, 1, 3, {9010, 4}},
      {"FM region 3, 9 px right", -9, 9000, 9000, 1, 3, {8990, -4}},
      {"FM3 at 72.00, 9 px left: 60 kHz", 9, 7200, 7200, 3, 3, {7206, 0}},
      {"FM3 at its top", 90, 7390, 7390, 3, 3, {7400, 0}},
      {"FM3 at its bottom", -90, 6510, 6510, 3, 3, {6500, 0}},
      {"AM region 1", 20, 1000, 1000, 4, 1, {1020, 0}},
      {"AM region 1 at the top", 45, 1700, 1700, 4, 1, {1720, 5}},
      {"AM region 2 at the bottom", -30, 530, 530, 5, 2, {520, 0}},
      {"AM region 3, 9 px: two 9 kHz steps", 9, 999, 999, 4, 3, {1017, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const tuner::DragStep step = tuner::ApplyDrag(c.delta, c.value, c.frequency, c.band, c.region);
    EXPECT_EQ(step.Value, c.step.Value);
    EXPECT_EQ(step.Remainder, c.step.Remainder);
  }
}

TEST_F(RadioScreenTest, ADragTunesOnceAtReleaseAndTheDialFollowsTheRadioTwoFramesLater) {
  Enter(Station(1, 9810, 1));
  PaintUntilTheSweepEnds();
  const std::size_t before = Commands().size();
  PenAt(win::WM_LBUTTONDOWN, DIAL_X, DIAL_Y);
  EXPECT_EQ(Pen().DialTouched.load(), 1u);
  EXPECT_EQ(Screens().TuneState.load(), 1);
  PenAt(win::WM_MOUSEMOVE, DIAL_X - 19, DIAL_Y);
  Paint();
  EXPECT_EQ(Dial(), 9850) << "19 px left in region 1: two steps of 200 kHz";
  // The origin moves only by the pixels already turned into steps, 2 * 9 = 18. Moving it the whole
  // 19 would lose a pixel at each paint of a slow drag.
  EXPECT_EQ(Pen().DragOrigin.x.load(), DIAL_X - 18) << "the pixel left over counts next time";
  EXPECT_EQ(Record().TextOf(tuner::SLOT_FREQUENCY), u"98.5");
  Paint();
  EXPECT_EQ(Dial(), 9850) << "one pixel is no step";
  EXPECT_TRUE(CommandsSince(before).empty()) << "nothing while the pen is down";
  PenAt(win::WM_LBUTTONUP, DIAL_X - 19, DIAL_Y);
  // Several paints follow the release to show that the command goes out at one of them and is not
  // repeated.
  Paint();
  Paint();
  Paint();
  // The frequency travels high byte first: 9850 is 0x267A, so the bytes are 0x12, 0x26, 0x7A.
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x12, 9850 >> 8, 9850 & 0xFF}}));
  EXPECT_EQ(Screens().TuneState.load(), 2);
  // The radio has not moved yet: the dial keeps the tuned value for two frames.
  Tune(Station(1, 9810, 1));
  // The wait counts the radio's frames, not paints: the three paints since the release have not
  // used it up. The first frame leaves 9850 standing, the second hands the dial back to the radio.
  Paint();
  EXPECT_EQ(Dial(), 9850);
  Tune(Station(1, 9810, 1));
  Paint();
  EXPECT_EQ(Dial(), 9810);
  EXPECT_EQ(CommandsSince(before).size(), 1u);
}

TEST_F(RadioScreenTest, TheOpeningRollLeavesTheDialValueAlone) {
  Enter(Station(1, 9810, 3));
  PaintUntilTheSweepEnds();
  // The needle and the halves have opened by now; open them again as closing the drawer does.
  Radio().Dial.DialState = 1;
  Radio().Dial.DialOpening = 0;
  Paint();
  EXPECT_EQ(Dial(), 9810);
  EXPECT_NE(Record().TextOf(tuner::SLOT_FREQUENCY), u"98.10") << "the roll shows its own value";
  // With the paint above this makes nine, by which the opening must be over and the text back on
  // the station.
  for (int i = 0; i < 8; ++i) Paint();
  EXPECT_EQ(Radio().Dial.DialState.load(), 2u);
  EXPECT_EQ(Dial(), 9810);
  EXPECT_EQ(Record().TextOf(tuner::SLOT_FREQUENCY), u"98.10");
}

TEST_F(RadioScreenTest, TheOpeningRollStaysNearTheStationInTheWholeBand) {
  // Below 92.50 MHz the roll starts from the opening base and wraps at the top of the band; from
  // 92.50 MHz on it stays under the station (at 105.30 MHz it once wrapped to "89.45").
  struct Case {
    // The range the rolling text may take, in units of 10 kHz: for 98.10 it is 93.10 to 95.60. At
    // 92.50 the lower end, 9250 - 500, is just the band's bottom of 87.50, so the 90.00 row allows
    // the whole band instead.
    std::int32_t station, lowest, highest;
  } cases[] = {
      {10530, 10530 - 500, 10530 - 250},
      {9810, 9810 - 500, 9810 - 250},
      {9250, 9250 - 500, 9250 - 250},
      {9000, 8750, 10800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.station);
    Enter(Station(1, c.station, 3));
    PaintUntilTheSweepEnds();
    Radio().Dial.DialState = 1;
    Radio().Dial.DialOpening = 0;
    for (int i = 0; i < 8 && Radio().Dial.DialState.load() == 1; ++i) {
      Paint();
      const std::u16string shown = Record().TextOf(tuner::SLOT_FREQUENCY);
      // The text is plain digits and a point, so narrowing its characters is harmless. Rounding
      // matters because a product such as 98.1 * 100 may fall just below the whole number.
      const std::int32_t value = static_cast<std::int32_t>(std::lround(std::stod(std::string(shown.begin(), shown.end())) * 100));
      EXPECT_GE(value, c.lowest) << "paint " << i;
      EXPECT_LE(value, c.highest) << "paint " << i;
    }
    EXPECT_EQ(Dial(), c.station);
  }
}

TEST_F(RadioScreenTest, TheScaleLabelsShowTheBandAndMarkWhatLiesOffIt) {
  Enter(Station(1, 8750, 3));
  const int left = tuner::SkinSectionOf(1).Flashes[4].x;
  const auto fm = tuner::DialLabelsFor(8750, 1);
  // Stops the test before the loops index past a shorter row.
  ASSERT_EQ(fm.size(), 7u);
  for (int o = 0; o < 3; ++o) EXPECT_FALSE(fm[o].Value) << "84..86 MHz are off the band";
  for (int o = 3; o < 7; ++o) {
    EXPECT_EQ(fm[o].Value, 87 + o - 3);
    EXPECT_EQ(fm[o].X, left + 90 * o - 45);
  }
  const auto am = tuner::DialLabelsFor(1710, 4);
  for (int o = 0; o < 4; ++o) {
    EXPECT_EQ(am[o].Value, 1400 + 100 * o);
    EXPECT_EQ(am[o].X, left + 90 * o - 9) << "shifted left by 9 pixels";
  }
  for (int o = 4; o < 7; ++o) EXPECT_FALSE(am[o].Value);
  const auto low = tuner::DialLabelsFor(7200, 3);
  // 72 stands in the middle, so the row runs from 69 to 75, and 75 lies above the low band's top
  // of 74.00 MHz and stays empty.
  EXPECT_EQ(low[0].Value, 69);
  EXPECT_EQ(low[6].Value, 75 > 74 ? std::nullopt : std::optional<int>(75));
}

}  // namespace
}  // namespace tuner_testing
