// The arithmetic of the EQ screen's knobs and tracks: the angle of a touch, its step and knob
// position, the pins at 0 and 28, the fixed quarter bounds, the track values and the guarded skin.
#include "setting/eq/eq_dial.h"

#include <gtest/gtest.h>

namespace {

using namespace setting;

// Angles run clockwise from straight up and are rounded to whole degrees. The step is the nearest
// multiple of 12 degrees, halves going up: 45 / 12 = 3.75 gives step 4, and 186 / 12 = 15.5 gives
// 16.
TEST(EqDialTest, AngleStepAndPositionOfAPointAroundTheCentre) {
  struct Case {
    int dx, dy;
    int angle, step, position;
  } cases[] = {
      {0, -100, 0, 0, 14},      // straight up: the middle of the range
      {100, -100, 45, 4, 18},   // above and right
      {100, 0, 90, 8, 22},      // right
      {0, 0, 90, 8, 22},        // the centre itself counts as 90
      {100, 100, 135, 11, 25},  // below and right
      {31, 95, 162, 14, 28},    // 162 degrees: the first of the 24 that keep 28
      {0, 100, 180, 15, 28},    // straight down
      {-9, 100, 185, 15, 28},   // 185 degrees: still 28
      {-10, 100, 186, 16, 0},   // 186 degrees: 0
      {-100, 100, 225, 19, 3},  // below and left
      {-100, 0, 270, 23, 7},    // left
      {-100, -100, 315, 26, 10},
      {-10, -100, 354, 30, 14},  // just left of straight up
      {-11, -100, 354, 30, 14},
      {-20, -100, 349, 29, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
    EXPECT_EQ(KnobAngle(c.dx, c.dy), c.angle);
    // Fed with the table's angle, so an error in KnobAngle does not fail this line too;
    // PointPosition below checks the whole chain.
    EXPECT_EQ(KnobStep(c.angle), c.step);
    EXPECT_EQ(StepToPosition(c.step), c.position);
    EXPECT_EQ(PointPosition(c.dx, c.dy), c.position);
  }
}

TEST(EqDialTest, StepsMapOntoPositionsWithTheBottomHeldAt28) {
  for (int g = 0; g <= 13; ++g) EXPECT_EQ(StepToPosition(g), g + 14) << g;
  EXPECT_EQ(StepToPosition(14), 28);
  EXPECT_EQ(StepToPosition(15), 28);
  // Step 30 lands on 14 just as step 0 does, so a knob turned across straight up does not jump.
  for (int g = 16; g <= 30; ++g) EXPECT_EQ(StepToPosition(g), g - 16) << g;
}

// The position held so far decides what a step may do. From 0..11 a pen at the bottom or on the
// right half pins at 0, from 17..28 one on the left half pins at 28, and 12..16 follow either way.
// Without the pin, position 3 with step 13 would leap to 27.
TEST(EqDialTest, ADragPinsAtTheEndsInsteadOfJumpingAcrossTheBottom) {
  struct Case {
    int current, step, dx;
    int expected;
    const char* what;
  } cases[] = {
      {28, 16, -5, 28, "at 28 with the pen left of the bottom: stays"},
      {28, 25, -80, 28, "at 28 anywhere on the left half: stays"},
      {28, 10, 80, 24, "at 28 back up the right side: resumes"},
      {0, 16, -5, 0, "at 0 just left of the bottom: stays"},
      {0, 12, 60, 0, "at 0 on the right half: stays"},
      {0, 20, -80, 4, "at 0 up the left side: resumes"},
      {3, 15, -1, 0, "low half reaching step 15: pins at 0"},
      {3, 13, 20, 0, "low half crossing to the right: pins at 0"},
      {11, 30, -5, 14, "low half, pen up on the left: follows"},
      {12, 12, 60, 26, "12 is not in the low half: follows"},
      {25, 18, -30, 28, "high half crossing to the left: pins at 28"},
      {17, 20, -80, 28, "17 crossing to the left: pins at 28"},
      {16, 20, -80, 4, "16 is not in the high half: follows"},
      {25, 12, 60, 26, "high half on the right: follows"},
  };
  for (const Case& c : cases) EXPECT_EQ(DragPosition(c.current, c.step, c.dx), c.expected) << c.what;
}

// The bounds are screen columns, not offsets from a centre passed in. Both inner quarters are 26
// pixels wide, for knob 1 119..144 and 145..170.
TEST(EqDialTest, TheQuartersOfTheKnobCentresHaveFixedScreenBounds) {
  struct Case {
    int knob, x;
    int quarter;
  } cases[] = {
      {1, 118, 1}, {1, 119, 2}, {1, 144, 2}, {1, 145, 3}, {1, 170, 3}, {1, 171, 4},
      {2, 372, 1}, {2, 373, 2}, {2, 398, 2}, {2, 399, 3}, {2, 424, 3}, {2, 425, 4},
      {3, 628, 1}, {3, 629, 2}, {3, 654, 2}, {3, 655, 3}, {3, 680, 3}, {3, 681, 4},
  };
  for (const Case& c : cases) EXPECT_EQ(KnobQuarter(c.knob, c.x), c.quarter) << c.knob << " at " << c.x;
  // Knobs count from 1 to 3; other numbers give 0, which is no quarter.
  EXPECT_EQ(KnobQuarter(0, 400), 0);
  EXPECT_EQ(KnobQuarter(4, 400), 0);
}

// The limit is strict: 64 * 64 = 4096 is already outside.
TEST(EqDialTest, NearTheCentreMeansWithin64Pixels) {
  EXPECT_TRUE(NearKnobCentre(0, 0));
  EXPECT_TRUE(NearKnobCentre(63, 0));
  EXPECT_FALSE(NearKnobCentre(64, 0));
  EXPECT_TRUE(NearKnobCentre(45, 45));  // 4050
  EXPECT_FALSE(NearKnobCentre(46, 46)); // 4232
}

// The distance from the top is scaled to 29, rounded and taken from 29: y 141 gives 3 * 29 / 152 =
// 0.57, so 1, so 28. A y beyond either end is held at that end's value.
TEST(EqDialTest, TrackValuesRunFrom29AtTheTopTo0AtTheBottom) {
  // The sample skin's track: 138 to 290.
  struct Case {
    int y, value;
  } cases[] = {{138, 29}, {140, 29}, {141, 28}, {214, 14}, {213, 15}, {287, 1}, {288, 0}, {289, 0}, {290, 0}, {100, 29}, {400, 0}};
  for (const Case& c : cases) EXPECT_EQ(TrackValue(c.y, 138, 290), c.value) << c.y;
}

// Equal ends count as well, since a track of no height has nothing to scale by.
TEST(EqDialTest, ATrackWhoseBottomIsNotBelowItsTopGivesNoValue) {
  EXPECT_FALSE(TrackValue(200, 200, 200).has_value());
  EXPECT_FALSE(TrackValue(200, 250, 200).has_value());
}

TEST(EqDialTest, FrequencyTextsByChoiceAndNoneOutsideOneToFour) {
  EXPECT_EQ(KnobFrequencyText(1, 1), u"60Hz");
  EXPECT_EQ(KnobFrequencyText(1, 4), u"160Hz");
  EXPECT_EQ(KnobFrequencyText(2, 2), u"1.0KHz");
  EXPECT_EQ(KnobFrequencyText(3, 3), u"15.0KHz");
  EXPECT_EQ(KnobFrequencyText(3, 4), u"17.5KHz");
  // An unknown choice must give an empty text, not a neighbouring entry.
  for (const int choice : {0, 5, 255}) EXPECT_TRUE(KnobFrequencyText(1, choice).empty()) << choice;
}

TEST(EqDialTest, TypesWrapOnARingOfEight) {
  EXPECT_EQ(WrapEqType(0), 8);
  EXPECT_EQ(WrapEqType(9), 1);
  EXPECT_EQ(WrapEqType(-1), 7);
  // A bare C++ remainder keeps the minus sign, so types below 1 need their own cases: -6 + 8 = 2.
  EXPECT_EQ(WrapEqType(-6), 2);
  EXPECT_EQ(WrapEqType(5), 5);
}

}  // namespace
