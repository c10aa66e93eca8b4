// The pen on the show and on the menu: what reaches "IRC1:" and what the screen shows next.
#include "demo/tests/demo_fixture.h"

namespace demo_testing {
namespace {

// Written both when a tap opens the menu and when button 3 closes it.
const Bytes kStay = {0x08, 0xFF};

using DemoTouchTest = DemoTest;

TEST_F(DemoTouchTest, ATapDuringTheFirstHoldOpensTheMenuAtOnceOverTheNextPicture) {
  StartAndShow();
  ASSERT_TRUE(Idle());
  ASSERT_EQ(PictureOnScreen(), 0);
  // 2000 ms of the hold are left, so the paint expected after the tap can come only from the tap.
  kernel::AdvanceClock(1000);  // a third of picture 0's 3000 ms
  Tap(700, 50);
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{kStay});
  ASSERT_TRUE(Idle()) << "the menu waited for the pause";
  EXPECT_EQ(PictureOnScreen(), 1);
  EXPECT_EQ(ScreenPixel(230, 260), 0x0000) << "the menu's box";
  // The menu is painted again at most every 20 ms, and the show stands still under it.
  EXPECT_FALSE(Idle());
  // In a running show picture 1 would leave after 20 ms. After 5000 ms it is still there and
  // ShowFrame is still 1, so the menu's paints do not move the show on.
  kernel::AdvanceClock(5000);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(PictureOnScreen(), 1);
  EXPECT_EQ(demo::Demo().ShowFrame, 1u);
}

TEST_F(DemoTouchTest, ButtonThreeClosesTheMenuAndTheShowGoesOnWithThatPicture) {
  StartAndShow();
  ASSERT_TRUE(Idle());
  Tap(700, 50);
  ASSERT_TRUE(Idle());
  const PenPoint three = InButton(3);
  Tap(three.x, three.y);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{kStay, kStay}));
  EXPECT_EQ(demo::Demo().MenuShown, 0u);
  // Closing the menu makes a paint due at once, without a step of the clock. Picture 1 then gets
  // its 20 ms counted from this paint.
  ASSERT_TRUE(Idle());
  EXPECT_EQ(PictureOnScreen(), 1);
  EXPECT_EQ(ScreenPixel(230, 260), skingen::NumberedCardColour(1)) << "no box over the show";
  kernel::AdvanceClock(20);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(PictureOnScreen(), 2);
}

TEST_F(DemoTouchTest, APressOnOneButtonReleasedOnAnotherDoesNothingButClearTheHighlight) {
  StartAndShow();
  ASSERT_TRUE(Idle());
  Tap(700, 50);
  // Takes away the command written by the opening tap, so that the check at the end sees just what
  // the press and release wrote.
  NewCommands();
  const PenPoint one = InButton(1);
  const PenPoint two = InButton(2);
  Down(one.x, one.y);
  EXPECT_EQ(demo::Demo().MenuPressed, 1u);
  EXPECT_EQ(demo::Demo().MenuHighlight, 1u);
  Up(two.x, two.y);
  EXPECT_EQ(demo::Demo().MenuPressed, 0u);
  EXPECT_EQ(demo::Demo().MenuHighlight, 0u);
  EXPECT_EQ(demo::Demo().MenuShown, 1u);
  EXPECT_TRUE(NewCommands().empty());
}

// The press is recorded although no menu is on the screen, yet the release is judged by the menu
// being closed: it opens the menu and writes kStay, not button 2's command.
TEST_F(DemoTouchTest, APressWhileTheShowRunsHighlightsTheButtonUnderIt) {
  StartAndShow();
  ASSERT_TRUE(Idle());
  const PenPoint two = InButton(2);
  Down(two.x, two.y);
  EXPECT_EQ(demo::Demo().MenuPressed, 2u);
  Up(two.x, two.y);
  EXPECT_EQ(demo::Demo().MenuShown, 1u) << "the release opens the menu; the button does not act";
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{kStay});
}

// A button is 114 by 56 pixels from its record's x and y, with the far edges outside: button 1 at
// (100, 300) ends at (213, 355). Point (200, 330) lies in buttons 1 and 3 and counts as 1; (260,
// 370) lies in 3 alone.
TEST(DemoButtons, EachButtonIsItsRectangleAtItsFlagRecordsPlace) {
  // The skin is shared by the whole process, so it is reset before and after the test's own places
  // are set.
  demo::ResetDemoSkin();
  auto& flags = demo::Skin().Flags;
  flags[0].x = 100, flags[0].y = 300;
  flags[1].x = 300, flags[1].y = 300;
  flags[2].x = 150, flags[2].y = 320;  // overlaps button 1: the first one found counts
  const std::pair<PenPoint, std::uint32_t> cases[] = {
      {{100, 300}, 1}, {{213, 355}, 1}, {{214, 300}, 0}, {{100, 356}, 0}, {{99, 320}, 0},
      {{300, 300}, 2}, {{413, 355}, 2}, {{200, 330}, 1}, {{260, 370}, 3}, {{263, 375}, 3}, {{264, 375}, 0},
  };
  for (const auto& [point, button] : cases) EXPECT_EQ(demo::MenuButtonAt(point), button) << point.x << "," << point.y;
  demo::ResetDemoSkin();
}

}  // namespace
}  // namespace demo_testing
