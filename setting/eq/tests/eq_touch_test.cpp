// The EQ screen's touches on the sample skin, as the window procedure delivers them: the commands
// that reach "IRC1:" for knob taps and drags, band arrows and tracks, the holds of the arrows and
// of button 9, and what a pen-down on a dial shows.
#include "setting/tests/eq_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

// The sample skin: knob centres at (145, 210), (399, 210), (655, 210); dial squares from (24, 89),
// (278, 89), (534, 89), 242 pixels; band arrows from (50, 90) and (50, 300) with a pitch of 40;
// tracks 138..290; buttons 7, 8, 9 at (720, 410), (640, 410), (0, 410).
constexpr int KNOB_Y = 210;
constexpr int KNOB_X[3] = {145, 399, 655};

class EqTouchTest : public EqScreenTest {
 protected:
  void SetUp() override {
    EqScreenTest::SetUp();
    SetScreen(SCREEN_EQ);
  }
  void EnterKnobFace(const EqValues& values = {}) {
    ShowEq(values);
    Paint();
    NewCommands();
  }
  void EnterBandFace() {
    EqValues values;
    values.type = EQ_TYPE_BANDS;
    ShowEq(values);
    Paint();
    NewCommands();
  }
};

TEST_F(EqTouchTest, TheKnobCentresAreCutIntoQuartersAtFixedColumns) {
  EnterKnobFace();
  struct Case {
    int x;
    Bytes command;
  } cases[] = {
      {KNOB_X[0] - 40, {0xC3, 0x01}}, {KNOB_X[0] + 30, {0xC3, 0x04}},
      {398, {0xC3, 0x06}},            {399, {0xC3, 0x07}},
      {KNOB_X[2] + 40, {0xC3, 0x0C}}, {KNOB_X[2] - 26, {0xC3, 0x0A}},
  };
  for (const Case& c : cases) {
    Tap(c.x, KNOB_Y);
    EXPECT_EQ(NewCommands(), (std::vector<Bytes>{c.command})) << "x " << c.x;
  }
}

TEST_F(EqTouchTest, APenDownOnADialShowsThePositionOfItsAngle) {
  EnterKnobFace();
  struct Case {
    int dx, dy;
    int position;
  } cases[] = {{0, 110, 28}, {-110, 0, 7}, {0, -110, 14}, {110, 0, 22}};
  for (const Case& c : cases) {
    Down(KNOB_X[0] + c.dx, KNOB_Y + c.dy);
    EXPECT_EQ(Touch().PressedId, EQ_ID_KNOB_DIAL);
    EXPECT_EQ(Touch().KnobDragging[0], 1u);
    EXPECT_EQ(EqScreen().m_EqKnobPos[0], c.position) << c.dx << ", " << c.dy;
    Up(KNOB_X[0] + c.dx, KNOB_Y + c.dy);
  }
}

TEST_F(EqTouchTest, ADragsReleaseSendsOneCommandForThatKnobWhereverTheFingerLeaves) {
  EnterKnobFace();
  // Knob 2 from the left (7) up over the top to the right (22), released far outside the dial.
  Down(KNOB_X[1] - 110, KNOB_Y);
  Move(KNOB_X[1] - 80, KNOB_Y - 80);
  Move(KNOB_X[1], KNOB_Y - 110);
  Move(KNOB_X[1] + 110, KNOB_Y);
  EXPECT_EQ(EqScreen().m_EqKnobPos[1], 22);
  Up(790, 100);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC3, 0x11, 22}}));

  // Knob 3, released on a name of the carousel: nothing.
  Down(KNOB_X[2] + 110, KNOB_Y);
  Up(300, 440);
  EXPECT_TRUE(NewCommands().empty());
}

TEST_F(EqTouchTest, ADragPastTheBottomOfTheDialStopsAtTheEnd) {
  EnterKnobFace();
  // From position 3 (below left) clockwise under the bottom to the right half: 0.
  Down(KNOB_X[0] - 100, KNOB_Y + 100);
  EXPECT_EQ(EqScreen().m_EqKnobPos[0], 3);
  Move(KNOB_X[0] - 20, KNOB_Y + 110);
  Move(KNOB_X[0] + 50, KNOB_Y + 100);
  Move(KNOB_X[0] + 100, KNOB_Y + 40);
  EXPECT_EQ(EqScreen().m_EqKnobPos[0], 0);
  Up(KNOB_X[0] + 100, KNOB_Y + 40);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC3, 0x10, 0}}));
  // From 25 (below right) counter-clockwise under the bottom to the left half: 28.
  Down(KNOB_X[0] + 100, KNOB_Y + 100);
  EXPECT_EQ(EqScreen().m_EqKnobPos[0], 25);
  Move(KNOB_X[0] - 50, KNOB_Y + 100);
  Move(KNOB_X[0] - 100, KNOB_Y + 40);
  EXPECT_EQ(EqScreen().m_EqKnobPos[0], 28);
  // Back up the right side it follows again.
  Move(KNOB_X[0] + 100, KNOB_Y);
  EXPECT_EQ(EqScreen().m_EqKnobPos[0], 22);
  Up(KNOB_X[0] + 100, KNOB_Y);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC3, 0x10, 22}}));
}

TEST_F(EqTouchTest, ATouchOnABandTrackAsksForTheValueOfItsHeight) {
  EnterBandFace();
  // Band 4's track spans x 200..258 (50 + 4 x 40 - 10) and y 138..290.
  struct Case {
    int y;
    Bytes command;
  } cases[] = {{138, {0xC3, 0x24, 29}}, {214, {0xC3, 0x24, 14}}, {289, {0xC3, 0x24, 0}}};
  for (const Case& c : cases) {
    Tap(225, c.y);
    EXPECT_EQ(NewCommands(), (std::vector<Bytes>{c.command})) << "y " << c.y;
  }
  Tap(45, 200);  // band 0's track
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC3, 0x20, 17}}));
}

TEST_F(EqTouchTest, ASkinWhoseTrackHasNoHeightGivesNoTrackTouch) {
  // The arrows below the bands moved up so far that the track's bottom is its top (138): a touch
  // there is the arrow's and no track command goes out.
  Skin().EqSection.Flag[4].y = Skin().EqSection.Flag[3].y + 58;
  EnterBandFace();
  Tap(225, 138);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC3, 0x59}}));
}

TEST_F(EqTouchTest, AnArrowSendsOnceAtAQuickReleaseAndRepeatsOnEveryPaintWhenHeld) {
  EnterBandFace();
  // The arrow above band 0 (box from (40, 80)), released within 1000 ms.
  Down(60, 100);
  EXPECT_EQ(Touch().PressedId, EQ_ID_ARROW_UP);
  kernel::AdvanceClock(900);
  Move(61, 100);
  Paint();
  Up(61, 100);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC3, 0x50}}));

  // Held past 1000 ms: every paint with its pressed look sends again, then the release once.
  Down(60, 100);
  kernel::AdvanceClock(1001);
  Move(61, 100);
  EXPECT_EQ(Touch().EqHoldRepeat, 1u);
  Paint(3);
  Up(61, 100);
  Paint();
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>(4, Bytes{0xC3, 0x50})));

  // The arrow below band 10 (box from (440, 290)).
  Tap(460, 310);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC3, 0x65}}));
}

TEST_F(EqTouchTest, HoldingButtonNineSendsOnceAfterASecondAndATapSendsNothing) {
  EnterKnobFace();
  Down(40, 440);
  kernel::AdvanceClock(500);
  Move(41, 440);
  Up(41, 440);
  EXPECT_TRUE(NewCommands().empty());
  EXPECT_EQ(Touch().EqRefresh, 0u);

  Down(40, 440);
  kernel::AdvanceClock(1001);
  EXPECT_TRUE(NewCommands().empty()) << "nothing before the next pen move";
  Move(41, 440);
  Move(42, 440);
  Up(42, 440);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC3, 0x0F}}));
  EXPECT_EQ(Touch().EqRefresh, 1u);
}

TEST_F(EqTouchTest, AfterTheHoldTheKnobsFollowTheReportedValuesAgain) {
  EnterKnobFace();
  Down(KNOB_X[0] + 110, KNOB_Y);  // 22, shown locally
  Up(KNOB_X[0] + 110, KNOB_Y);
  EqValues values;
  ShowEq(values);
  Paint();
  EXPECT_EQ(EqScreen().m_EqKnobPos[0], 22) << "a frame does not overwrite the user's position";

  Down(40, 440);
  kernel::AdvanceClock(1001);
  Move(41, 440);
  Up(41, 440);
  Paint();
  EXPECT_EQ(EqScreen().m_EqKnobPos[0], 14);
  EXPECT_EQ(Touch().EqRefresh, 0u) << "the paint found a value that differed";
}

TEST_F(EqTouchTest, TheTitleButtonsAndTheInactiveThirdOne) {
  EnterKnobFace();
  Tap(40, 40);
  Tap(120, 40);
  Tap(200, 40);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0x02}, {0x08, 0x01}}));
}

}  // namespace
}  // namespace setting_testing
