// The drag-and-fling scrolling of the five-row lists, one call a frame, on the test's clock.
#include "bluetooth/phone/scroll_phone_list.h"

#include <gtest/gtest.h>

#include "bluetooth/bt_state.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/scoped_test_unit.h"

namespace bluetooth {
namespace {

class ScrollPhoneListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    ResetBtState();
    kernel::TakeOverClock(1000);
  }
  void TearDown() override { kernel::ReleaseClock(); }

  static PageState& P() { return Bt().Pages; }
  // The pen goes down at y and is dragged to y + dy.
  static void Drag(std::int32_t y, std::int32_t dy) {
    Bt().PenIsDown = 1;
    P().ListDragArmed = 1;
    P().PenDownPoint = {300, y};
    P().PenPoint = {300, y + dy};
  }

  kernel::ScopedTestUnit unit_;
};

TEST_F(ScrollPhoneListTest, ADragFollowsThePenOneRowAFrameAndHalfAtTheTop) {
  const struct {
    std::uint32_t top;
    std::int32_t drag;
    std::uint32_t newTop;
    std::int32_t offset;
  } cases[] = {
      {3, 100, 2, 20},  // one step back, the rest as offset
      {0, 50, 0, 25},   // at the top the rows follow at half the drag
      {5, -50, 5, -25}, // at the bottom too
      {3, -100, 4, -20},
      {3, 19, 3, 0},    // a tap does not scroll
      {3, 20, 3, 20},
      {3, -19, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "top " << c.top << ", drag " << c.drag);
    ResetBtState();
    Bt().ListTop = c.top;
    Drag(200, c.drag);
    ScrollPhoneList(9);
    EXPECT_EQ(Bt().ListTop, c.newTop);
    EXPECT_EQ(P().ListScrollOffset, c.offset);
    if (c.newTop != c.top) {
      EXPECT_EQ(P().PenDownPoint.y, 200 + (c.drag > 0 ? 80 : -80)) << "the pen-down point moves a row";
    }
  }
}

TEST_F(ScrollPhoneListTest, TheSelectedRowMovesWithTheRows) {
  Bt().ListTop = 3;
  P().SelectedRow = 30;
  Drag(200, 100);
  ScrollPhoneList(9);
  EXPECT_EQ(P().SelectedRow, 26u) << "26 after 30";
  Bt().ListTop = 3;
  P().SelectedRow = 26;
  Drag(200, -100);
  ScrollPhoneList(9);
  EXPECT_EQ(P().SelectedRow, 26u) << "not below 26";
  P().SelectedRow = 0;
  Drag(200, -100);
  ScrollPhoneList(9);
  EXPECT_EQ(P().SelectedRow, 0u);
}

TEST_F(ScrollPhoneListTest, AShortFastReleaseFlicksAndASlowOneDoesNot) {
  for (const std::uint32_t held : {300u, 400u}) {
    SCOPED_TRACE(held);
    ResetBtState();
    Bt().ListTop = 3;
    P().ListScrollOffset = 10;  // the rows were moving
    P().PenDownPoint = {300, 100};
    P().PenPoint = {300, 250};
    Bt().PenDownTick = 5000;
    Bt().PenUpTick = 5000 + held;
    Bt().PenIsDown = 0;
    ScrollPhoneList(9);
    if (held == 300) {
      EXPECT_EQ(P().DragSampleInterval, 300u);
      EXPECT_EQ(Bt().PenUpTick, Bt().PenDownTick) << "taken once";
      // 150 px in 300 ms: velocity 50 moves the rows 150 px over this frame; slowed to 0 they snap on.
      EXPECT_EQ(P().ListScrollOffset, (10 + 50 * 300 / 100) % 80 + 5);
      EXPECT_EQ(P().ScrollVelocity, 0);
    } else {
      EXPECT_EQ(P().DragSampleInterval, 0u);
      EXPECT_EQ(P().ScrollVelocity, 0);
      EXPECT_EQ(P().ListScrollOffset, 15) << "no flick: the rows settle on";
    }
  }
}

TEST_F(ScrollPhoneListTest, AFlingAtTheTopOvershootsStopsAndSpringsBack) {
  Bt().ListTop = 0;
  P().ScrollVelocity = 200;
  P().DragSampleInterval = 100;
  Bt().PenIsDown = 0;
  ScrollPhoneList(9);
  EXPECT_EQ(P().ScrollVelocity, 10) << "200 x 0.2 - 30";
  EXPECT_EQ(P().ListScrollOffset, 200);
  ScrollPhoneList(9);
  EXPECT_EQ(P().ScrollVelocity, 0);
  EXPECT_EQ(P().ListScrollOffset, 210);
  std::vector<std::int32_t> offsets;
  for (int i = 0; i < 20 && P().ListScrollOffset != 0; ++i) {
    Bt().RedrawFlag = 0;
    ScrollPhoneList(9);
    offsets.push_back(P().ListScrollOffset);
  }
  EXPECT_EQ(offsets.front(), 210 - 63 - 2) << "30 % and 2 pixels a frame";
  EXPECT_EQ(offsets.back(), 0);
  EXPECT_EQ(Bt().RedrawFlag, 0u) << "no paint asked for once it rests";
  EXPECT_EQ(P().DragDelta, 0);
}

TEST_F(ScrollPhoneListTest, DragSpeedSamplesGiveTheVelocity) {
  Bt().ListTop = 3;
  Drag(200, 40);
  ScrollPhoneList(9);  // the first sample of a pair
  EXPECT_EQ(P().DragSampleValid, 1u);
  kernel::AdvanceClock(20);
  P().PenPoint.y = P().PenDownPoint.y + 60;
  ScrollPhoneList(9);  // 20 px in 20 ms: one pixel per ms, the previous speed 0
  EXPECT_EQ(P().DragSampleValid, 0u);
  EXPECT_EQ(P().ScrollVelocity, 1);
  ScrollPhoneList(9);
  kernel::AdvanceClock(10);
  P().PenPoint.y += 30;
  ScrollPhoneList(9);  // 30 px in 10 ms after 1 px/ms: both positive, the larger times 100
  EXPECT_EQ(P().ScrollVelocity, 300);
}

}  // namespace
}  // namespace bluetooth
