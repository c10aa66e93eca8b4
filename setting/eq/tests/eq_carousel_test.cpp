// The EQ screen's preset carousel with the test's clock: drags that cross slots, the snap back,
// the steps of buttons 7 and 8, the quiet walk to a reported type, the jump back to it after a
// second at rest, and an EqType outside 1..8.
#include "setting/tests/eq_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

class EqCarouselTest : public EqScreenTest {
 protected:
  void SetUp() override {
    EqScreenTest::SetUp();
    SetScreen(SCREEN_EQ);
  }
  void Enter(std::uint8_t type) {
    EqValues values;
    values.type = type;
    ShowEq(values);
    Paint();
    NewCommands();
  }
  static void Report(std::uint8_t type) {
    EqValues values;
    values.type = type;
    ShowEq(values);
  }
  // A drag along the strip by `distance` pixels within one paint, then a still finger for 200 ms
  // (so the release carries no speed), the release and the paints until the strip rests.
  void DragAndRelease(int distance) {
    Down(300, 440);
    Move(300 + distance, 440);
    Paint();
    shownWhileDragged_ = EqScreen().m_OldMOVEEQType;
    offsetWhileDragged_ = Touch().RowOffset;
    for (int still = 0; still < 2; ++still) {
      kernel::AdvanceClock(100);
      Move(300 + distance, 440);
    }
    Up(300 + distance, 440);
    ASSERT_GT(PaintUntilRest(), 0);
  }
  static int Shown() { return EqScreen().m_OldMOVEEQType; }

  int shownWhileDragged_ = 0;
  int offsetWhileDragged_ = 0;
};

TEST_F(EqCarouselTest, ADragAcrossTwoSlotsShowsTheTypeTwoBelowAndSnapsBackToIt) {
  Enter(2);
  DragAndRelease(250);
  EXPECT_EQ(shownWhileDragged_, 8);
  EXPECT_EQ(offsetWhileDragged_, 30);
  EXPECT_EQ(Shown(), 8);
  // The rest asks for type 8, and the agreement step of the same paint asks once more.
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC3, 0x37}, {0xC3, 0x37}}));
  Paint(5);
  EXPECT_TRUE(NewCommands().empty()) << "once per resting place";
}

TEST_F(EqCarouselTest, TheSameDragFromTypeOneShowsTypeSeven) {
  Enter(1);
  DragAndRelease(250);
  EXPECT_EQ(shownWhileDragged_, 7);
  EXPECT_EQ(Shown(), 7);
  EXPECT_EQ(NewCommands().front(), (Bytes{0xC3, 0x36}));
}

TEST_F(EqCarouselTest, AStripMoreThanHalfASlotOutMovesOnToTheNextType) {
  Enter(4);
  DragAndRelease(-70);  // 70 to the left: toward higher numbers
  EXPECT_EQ(Shown(), 5);
  EXPECT_EQ(NewCommands().front(), (Bytes{0xC3, 0x34}));
}

TEST_F(EqCarouselTest, AShortTouchOfTheStripChangesNothing) {
  Enter(4);
  DragAndRelease(15);
  EXPECT_EQ(Shown(), 4);
  EXPECT_TRUE(NewCommands().empty());
}

TEST_F(EqCarouselTest, AnUnconfirmedChoiceJumpsBackASecondAfterTheStripCameToRest) {
  Enter(2);
  DragAndRelease(250);
  NewCommands();
  kernel::AdvanceClock(1000);
  Paint();
  EXPECT_EQ(Shown(), 8) << "not before the second has passed";
  kernel::AdvanceClock(1);
  Paint();
  EXPECT_EQ(Shown(), 2);
  Paint(3);
  EXPECT_TRUE(NewCommands().empty());
}

TEST_F(EqCarouselTest, AConfirmedChoiceStays) {
  Enter(2);
  DragAndRelease(250);
  Report(8);
  Paint();
  kernel::AdvanceClock(2000);
  Paint(3);
  EXPECT_EQ(Shown(), 8);
  EXPECT_EQ(EqScreen().m_MoveByUser, 0u);
}

TEST_F(EqCarouselTest, ButtonSevenOnTypeEightStepsToTypeOneAndAsksForItTwice) {
  Enter(8);
  Tap(750, 440);
  EXPECT_EQ(Touch().RowOffset, -70);
  ASSERT_GT(PaintUntilRest(), 0);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC3, 0x30}, {0xC3, 0x30}}));
}

TEST_F(EqCarouselTest, PressingButtonSevenAgainWhileTheStripMovesTakesNoFurtherStep) {
  Enter(8);
  Tap(750, 440);
  Paint();
  ASSERT_NE(Touch().RowOffset, 0);
  Tap(750, 440);
  ASSERT_GT(PaintUntilRest(), 0);
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC3, 0x30}, {0xC3, 0x30}}));
}

TEST_F(EqCarouselTest, ButtonEightStepsToThePreviousType) {
  Enter(1);
  Tap(680, 440);
  ASSERT_GT(PaintUntilRest(), 0);
  EXPECT_EQ(Shown(), 8);
  EXPECT_EQ(NewCommands().front(), (Bytes{0xC3, 0x37}));
}

TEST_F(EqCarouselTest, AStripTheUserDidNotMoveWalksQuietlyToTheReportedType) {
  Enter(6);
  Report(4);
  std::vector<int> walked;
  for (int paint = 0; paint < 200 && !(Shown() == 4 && CarouselAtRest()); ++paint) {
    Paint();
    if (walked.empty() || walked.back() != Shown()) walked.push_back(Shown());
  }
  EXPECT_EQ(walked, (std::vector<int>{6, 7, 8, 1, 2, 3, 4}));
  EXPECT_TRUE(NewCommands().empty());
}

TEST_F(EqCarouselTest, AnEqTypeOutsideOneToEightLeavesTheStripAtRestAndAsksForNothing) {
  for (const std::uint8_t type : {std::uint8_t{0}, std::uint8_t{9}}) {
    SCOPED_TRACE(int(type));
    Screens().LastDrawnScreen = 0;  // a new entry
    Enter(type);
    const int shown = Shown();
    EXPECT_GE(shown, 1);
    EXPECT_LE(shown, 8);
    kernel::AdvanceClock(5000);
    Screens().RedrawFlag = 0;
    Paint(30);
    EXPECT_EQ(Shown(), shown);
    EXPECT_TRUE(CarouselAtRest());
    EXPECT_EQ(Screens().RedrawFlag, 0u) << "no endless walk";
    EXPECT_TRUE(NewCommands().empty());
  }
}

}  // namespace
}  // namespace setting_testing
