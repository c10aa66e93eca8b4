// The window timers on the unit clock: the long press, the bar's time-out and the unfreeze.
#include "movix/frame_rules.h"
#include "movix/source_state.h"
#include "movix/touch/tests/touch_fixture.h"

namespace movix_touch_testing {
namespace {

using namespace movix;

const Bytes FAST_FORWARD = {0x40, 0x05, 0, 0, 0, 0, 0};

class TouchTimersTest : public TouchTest {
 protected:
  // The disc bar opened by a touch on the video, as its painter marks it.
  void OpenDiscBar() {
    S().ScreenKind = SCREEN_VIDEO;
    S().LastModeCode = 0xE0;
    S().MediaStatus[0x41] = 3;
    Tap({400, 100});
    ASSERT_EQ(S().ScreenKind, SCREEN_DISC_BAR);
    S().BarShown = 1;
    // The result is dropped on purpose: the call moves the mark past everything sent so far, so a
    // test sees only its own commands.
    NewCommands();
  }
};

TEST_F(TouchTimersTest, ALongPressSendsOnceAndItsReleaseDoesNothing) {
  OpenDiscBar();
  Down(InButton(10));
  Pass(999);
  EXPECT_TRUE(NewCommands().empty());
  Pass(1);
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{FAST_FORWARD});
  // Three more periods of LONG_PRESS_MS with the pen still down: the key must not repeat.
  Pass(3000);
  movix::OnIdle();
  Up(InButton(10));
  EXPECT_TRUE(NewCommands().empty()) << "the release after a long press runs no action";
  // A short press of the same button runs its action.
  Tap(InButton(10));
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x40, 0x02, 0, 0, 0, 0, 0}}));
}

TEST_F(TouchTimersTest, TheIpodBarsHeldKeysScan) {
  S().ScreenKind = SCREEN_IPOD_BAR;
  Down(InButton(9));
  Pass(1000);
  Up(InButton(9));
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x40, 0x04, 0, 0, 0, 0, 0}}));
}

TEST_F(TouchTimersTest, AHideKillsTheLongPress) {
  OpenDiscBar();
  Down(InButton(10));
  movix::OnHide();
  Pass(2000);
  EXPECT_TRUE(NewCommands().empty());
}

// 7999 + 1 is exactly BAR_TIMEOUT_MS, so both sides of the limit are checked.
TEST_F(TouchTimersTest, TheBarClosesAfterEightSeconds) {
  OpenDiscBar();
  Pass(7999);
  EXPECT_EQ(S().ScreenKind, SCREEN_DISC_BAR);
  Pass(1);
  EXPECT_EQ(S().ScreenKind, SCREEN_VIDEO);
  EXPECT_EQ(S().BarShown, 0u);
}

TEST_F(TouchTimersTest, ATouchOrASliderMoveRestartsTheBarsTimeOut) {
  OpenDiscBar();
  Pass(4000);
  // Without the restart the bar would close 8000 ms after opening; the next check comes at 4000 +
  // 7999 = 11999 ms.
  Tap(InButton(13));  // a plain command: the bar stays
  Pass(7999);
  EXPECT_EQ(S().ScreenKind, SCREEN_DISC_BAR);
  Move({300, SLIDER_Y});
  Pass(7999);
  EXPECT_EQ(S().ScreenKind, SCREEN_DISC_BAR);
  Pass(1);
  EXPECT_EQ(S().ScreenKind, SCREEN_VIDEO);
}

TEST_F(TouchTimersTest, TheBarStaysWhileALongPressHoldsAndClosesAfterIt) {
  OpenDiscBar();
  Down(InButton(10));
  Pass(1000);
  // A separate step, because Pass moves the clock first and then hands over the due timers: the
  // long press has to be handled at 1000 ms, before the bar's 8000 ms run out.
  Pass(8000);
  EXPECT_EQ(S().ScreenKind, SCREEN_DISC_BAR);
  Up(InButton(10));
  Pass(8000);
  EXPECT_EQ(S().ScreenKind, SCREEN_VIDEO);
}

TEST_F(TouchTimersTest, ASwitchFreezesForOneSecond) {
  OpenDiscBar();
  Tap(InButton(1));
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0x02}}));
  EXPECT_EQ(S().Frozen, 1u);
  // Button 13 would send a plain command on an unfrozen bar, so the empty list below comes from
  // the freeze alone.
  Tap(InButton(13));  // frozen: no input
  EXPECT_TRUE(NewCommands().empty());
  Pass(999);
  EXPECT_EQ(S().Frozen, 1u);
  Pass(1);
  EXPECT_EQ(S().Frozen, 0u);
  // The switch killed the bar's time-out.
  Pass(10000);
  EXPECT_EQ(S().ScreenKind, SCREEN_DISC_BAR);
}

TEST_F(TouchTimersTest, TheSliderMoveSetsThePlayPositionWithinTheBar) {
  OpenDiscBar();
  S().MediaStatus[0x42] = 1;  // 1:00:00
  // The middle of the bar: 300 / 600 of 3600 s is 1800 s. The moves to 799 and 0 lie beyond the
  // bar's ends at 700 and 100 and are held at the total and at zero.
  Move({BAR_X + BAR_WIDTH / 2, SLIDER_Y});
  EXPECT_EQ(S().SeekDrag, 1u);
  EXPECT_EQ(S().SeekX, BAR_X + BAR_WIDTH / 2);
  EXPECT_EQ(S().SeekSeconds, 1800u);
  Move({799, SLIDER_Y});
  EXPECT_EQ(S().SeekSeconds, 3600u);
  Move({0, SLIDER_Y});
  EXPECT_EQ(S().SeekSeconds, 0u);
}

TEST_F(TouchTimersTest, ABarWithoutWidthGivesNoSeekAndNoPictureValue) {
  OpenDiscBar();
  S().MediaStatus[0x42] = 1;
  Skin().Icons[3].width = 0;
  Skin().Icons[9].width = 0;
  // A marker value: it must survive the move, since a bar of width 0 has no position to compute
  // and would otherwise mean a division by zero.
  S().SeekSeconds = 77;
  Move({400, SLIDER_Y});
  EXPECT_EQ(S().SeekSeconds, 77u);
  Tap({400, SLIDER_Y});
  S().PictureMode = 1;
  S().PictureItem = 1;
  // The same tap again, now in picture mode, which takes its width from icon 9 rather than icon 3.
  Tap({400, SLIDER_Y});
  EXPECT_TRUE(NewCommands().empty());
}

}  // namespace
}  // namespace movix_touch_testing
