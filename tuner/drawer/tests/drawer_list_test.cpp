// The radio drawer's list under the finger, with a driven clock: the slide-in, taps and drags, the
// rubber band and its spring back, the flick against the sampled speed, the overshoot at the bottom
// and its bounce, and the short list that stands still.
#include "tuner/drawer/drawer_list.h"
#include "tuner/drawer/drawer_touch.h"
#include "tuner/drawer/function_drawer.h"
#include "tuner/panel/tests/panel_fixture.h"

namespace tuner_testing {
namespace {

using tuner::Drawer;
using tuner::Pen;

// Drives the list with pen messages and a clock the test moves itself, because speeds and flicks
// are computed from elapsed time. Paint() matters as much as the pen: the list moves in the paint,
// so an offset is read after one.
class DrawerListTest : public PanelTest {
 public:
  void SetUp() override {
    PanelTest::SetUp();
    kernel::TakeOverClock(300000);
  }
  // A radio frame with the longer list (frame byte 11 bit 1), of seven items when `seven`.
  void LongList(bool seven = false) {
    FrameBytes bytes = RadioBytes(Station(1, 9810, 3));
    bytes.push_back({11, 0x02});
    bytes.push_back({29, std::uint8_t(seven ? 2 : 0)});
    SendTunerFrame(0x20, bytes);
  }
  static tuner::ButtonRect Row(int row) { return Radio(static_cast<std::size_t>(20 + row)); }  // row 0..4
  static int RowX() { return (Row(0).left + Row(0).right) / 2; }
  static int RowY(int row) { return (Row(row).top + Row(row).bottom) / 2; }
  static std::int32_t Offset() { return Drawer().ScrollOffset; }
  static std::int32_t Velocity() { return Drawer().ScrollVelocity; }
  static std::uint32_t First() { return tuner::Radio().DrawerFirstItem; }
};

// The background's distance from its skin position is the slide offset. Seven paints are taken to
// show that it stays at 0 once the five steps are through.
TEST_F(DrawerListTest, ItSlidesInFromTheRightOverFivePaints) {
  TapIn(Radio(3));
  ASSERT_EQ(Pen().DrawerOpen.load(), 1u);
  const SkinIcon& background = tuner::SkinSectionOf(1).Icons[tuner::ICON_DRAWER];
  std::vector<int> xs;
  for (int i = 0; i < 7; ++i) {
    Record().Clear();
    Paint();
    for (const DrawnImage& image : Record().ImagesNamed(background.Name, tuner::DRAW_BLENDED)) {
      if (image.y == background.y) xs.push_back(image.x - background.x);
    }
  }
  EXPECT_EQ(xs, (std::vector<int>{204, 120, 50, 20, 0, 0, 0}));
}

TEST_F(DrawerListTest, ATapWithASmallDriftActsAndADragOfTwentyPixelsNever) {
  ToggleDrawer();
  std::size_t before = CommandsSince(0).size();
  PenAt(win::WM_LBUTTONDOWN, RowX(), RowY(3));  // item 4
  // At 19 pixels the movement is still a tap, so item 4's 02 23 goes out; the cases below use 20,
  // the first distance that counts as a drag.
  PenAt(win::WM_MOUSEMOVE, RowX(), RowY(3) + 19);
  Paint();
  Paint();
  PenAt(win::WM_LBUTTONUP, RowX(), RowY(3) + 19);
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x02, 0x23}}));
  for (const bool longList : {false, true}) {
    SCOPED_TRACE(longList ? "longer list" : "short list");
    if (longList) LongList();
    // Rows answer a release only when DragDelta is 0, so a list still settling would send nothing
    // for the wrong reason.
    for (int i = 0; i < 30 && Drawer().DragDelta != 0; ++i) Paint();
    before = CommandsSince(0).size();
    PenAt(win::WM_LBUTTONDOWN, RowX(), RowY(3));
    PenAt(win::WM_MOUSEMOVE, RowX(), RowY(3) + 20);
    Paint();
    // Coming back to within 2 pixels does not turn the drag into a tap again: once 20 pixels were
    // reached, the release sends nothing.
    PenAt(win::WM_MOUSEMOVE, RowX(), RowY(3) + 2);
    PenAt(win::WM_LBUTTONUP, RowX(), RowY(3) + 2);
    EXPECT_TRUE(CommandsSince(before).empty());
  }
}

TEST_F(DrawerListTest, DraggedDownAtTheTopTheListFollowsAtHalfAndSpringsBackByThirtyPercentAndTwo) {
  LongList();
  ToggleDrawer();
  PenAt(win::WM_LBUTTONDOWN, RowX(), RowY(1));
  Paint();
  PenAt(win::WM_MOUSEMOVE, RowX(), RowY(1) + 60);
  Paint();
  // Nothing lies above item 1, so the rows follow at half the pen's travel: 60 / 2 = 30.
  EXPECT_EQ(Offset(), 30);
  EXPECT_EQ(First(), 1u);
  PenAt(win::WM_LBUTTONUP, RowX(), RowY(1) + 60);
  std::vector<std::int32_t> offsets;
  for (int i = 0; i < 6; ++i) {
    Paint();
    offsets.push_back(Offset());
  }
  // Each paint takes off 30 percent, rounded down, plus 2: 30 - (9 + 2) = 19, 19 - (5 + 2) = 12,
  // 12 - (3 + 2) = 7, 7 - (2 + 2) = 3, 3 - (0 + 2) = 1, and the last step stops at 0.
  EXPECT_EQ(offsets, (std::vector<std::int32_t>{19, 12, 7, 3, 1, 0}));
  EXPECT_EQ(Drawer().DragDelta.load(), 0);
}

// The pen is down for 100 + 100 ms plus lastMs. That makes 300 ms for the first case, which is a
// flick, and exactly 400 ms for the second, which no longer is one.
TEST_F(DrawerListTest, AFlickUnder400MsSetsTheVelocityOtherwiseTheSampledSpeedCarriesOn) {
  struct Case {
    std::uint32_t lastMs;
    std::int32_t offset, velocity;  // after the first paint past the release
  } cases[] = {
      {100, -65, -45},  // 150 pixels in 300 ms: 50 pixels per 100 ms over the 300 ms, less the decay
      {200, -35, -35},  // 400 ms: no flick, the sampled 40 pixels per 100 ms over its 100 ms
  };
  LongList();
  ToggleDrawer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastMs);
    // The case before leaves the list coasting, so position, drag and speed are all put back to
    // rest.
    tuner::Radio().DrawerFirstItem = 1;
    Drawer().ScrollOffset = 0;
    Drawer().DragDelta = 0;
    Drawer().ScrollVelocity = 0;
    const int y = RowY(3);
    PenAt(win::WM_LBUTTONDOWN, RowX(), y);
    Paint();
    kernel::AdvanceClock(100);
    PenAt(win::WM_MOUSEMOVE, RowX(), y - 35);
    Paint();
    Paint();
    kernel::AdvanceClock(100);
    PenAt(win::WM_MOUSEMOVE, RowX(), y - 75);
    Paint();
    // Between the samples the pen goes from 35 to 75 pixels of travel, 40 pixels upward in 100 ms,
    // and upward is negative.
    EXPECT_EQ(Velocity(), -40) << "sampled: 0.4 pixels per ms";
    kernel::AdvanceClock(c.lastMs);
    PenAt(win::WM_MOUSEMOVE, RowX(), y - 150);
    PenAt(win::WM_LBUTTONUP, RowX(), y - 150);
    Paint();
    EXPECT_EQ(First(), 2u);
    EXPECT_EQ(Offset(), c.offset);
    EXPECT_EQ(Velocity(), c.velocity);
  }
}

TEST_F(DrawerListTest, AtTheBottomItOvershootsToMinus160AndBouncesBackAt30) {
  LongList();
  ToggleDrawer();
  // With six items in four rows, item 3 on top is the last page, so any further upward movement is
  // overshoot.
  tuner::Radio().DrawerFirstItem = 3;
  const int y = RowY(3);
  PenAt(win::WM_LBUTTONDOWN, RowX(), y);
  kernel::AdvanceClock(100);
  PenAt(win::WM_MOUSEMOVE, RowX(), y - 150);
  PenAt(win::WM_LBUTTONUP, RowX(), y - 150);
  std::vector<std::pair<std::int32_t, std::int32_t>> steps;
  for (int i = 0; i < 3; ++i) {
    Paint();
    steps.push_back({Offset(), Velocity()});
  }
  // The second step would reach -150 - 27 = -177, is held at -160, two rows of 80 pixels, and
  // turns the speed to +30. The third moves by that speed, -160 + 30 = -130, and slows it to 25.
  EXPECT_EQ(steps, (std::vector<std::pair<std::int32_t, std::int32_t>>{{-150, -27}, {-160, 30}, {-130, 25}}));
  EXPECT_EQ(Drawer().ScrollBounce.load(), 1u);
  for (int i = 0; i < 40 && Offset() != 0; ++i) Paint();
  EXPECT_EQ(Offset(), 0);
  EXPECT_EQ(First(), 3u) << "back at rest on the last page";
}

// The pen travels 160 pixels in 120 ms, which would be both a drag and a flick in the longer list.
// Four items fill the four rows, so the highest possible top item is 1 and the offset must stay 0
// throughout.
TEST_F(DrawerListTest, WithoutTheLongerListItShowsItemsOneToFourAndStandsStill) {
  ToggleDrawer();
  PenAt(win::WM_LBUTTONDOWN, RowX(), RowY(3));
  for (int i = 0; i < 4; ++i) {
    kernel::AdvanceClock(30);
    PenAt(win::WM_MOUSEMOVE, RowX(), RowY(3) - 40 * (i + 1));
    Paint();
    EXPECT_EQ(Offset(), 0);
  }
  PenAt(win::WM_LBUTTONUP, RowX(), RowY(3) - 160);
  Paint();
  EXPECT_EQ(First(), 1u);
  EXPECT_EQ(Offset(), 0);
  EXPECT_EQ(tuner::DrawerMaxFirst(), 1u);
  // Item 4's mark shows the short list ("off"), and no last item's mark is drawn.
  Record().Clear();
  Paint();
  const SkinFlag& marks = tuner::SkinSectionOf(1).Flags[tuner::FLAG_DRAWER_MARKS];
  const SkinIcon& row4 = tuner::SkinSectionOf(1).Buttons1[23];
  int marksDrawn = 0;
  for (const DrawnImage& image : Record().Images()) {
    // Marks are recognised by their column, the mark's own x added to the drawer's, so one drawn
    // in another row would be counted too.
    if (image.x == marks.x + tuner::SkinSectionOf(1).Icons[tuner::ICON_DRAWER].x) {
      ++marksDrawn;
      EXPECT_EQ(image.name, std::u16string(marks.Name1));
      EXPECT_EQ(image.y, row4.y + marks.y);
    }
  }
  EXPECT_EQ(marksDrawn, 1);
}

}  // namespace
}  // namespace tuner_testing
