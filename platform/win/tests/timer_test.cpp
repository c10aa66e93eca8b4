// Window timers under the unit's test clock.
#include <thread>

#include "platform/kernel/clock.h"
#include "platform/win/tests/win_test_unit.h"
#include "platform/win/timers.h"

namespace win::testing {
namespace {

class TimerTest : public WinUnitTest {
 protected:
  void SetUp() override {
    WinUnitTest::SetUp();
    kernel::TakeOverClock();
    window_ = MakeWindow(u"Timers");
    Pump();
    TakeSeen(WM_TIMER);
  }
  std::vector<Seen> Fired() {
    Pump();
    return TakeSeen(WM_TIMER);
  }
  Hwnd window_ = kNoWindow;
};

TEST_F(TimerTest, FiresEachPeriodInTheOwnersQueueUntilKilled) {
  ASSERT_EQ(SetWindowTimer(window_, 7, 1000), 7u);
  kernel::AdvanceClock(999);
  EXPECT_TRUE(Fired().empty());
  kernel::AdvanceClock(1);
  EXPECT_EQ(Fired(), (std::vector<Seen>{{window_, WM_TIMER, 7, 0}}));
  kernel::AdvanceClock(1000);
  EXPECT_EQ(Fired().size(), 1u);
  ASSERT_TRUE(KillWindowTimer(window_, 7));
  kernel::AdvanceClock(5000);
  EXPECT_TRUE(Fired().empty());
  EXPECT_FALSE(KillWindowTimer(window_, 7));
}

TEST_F(TimerTest, KilledWhileDueGivesNoMessageAndRearmingRestartsThePeriod) {
  SetWindowTimer(window_, 1, 500);
  kernel::AdvanceClock(600);
  KillWindowTimer(window_, 1);
  EXPECT_TRUE(Fired().empty());

  SetWindowTimer(window_, 2, 500);
  kernel::AdvanceClock(400);
  SetWindowTimer(window_, 2, 500);  // starts again from now
  kernel::AdvanceClock(400);
  EXPECT_TRUE(Fired().empty());
  kernel::AdvanceClock(100);
  EXPECT_EQ(Fired().size(), 1u);
}

TEST_F(TimerTest, SeveralPeriodsMissedGiveOneMessage) {
  SetWindowTimer(window_, 3, 100);
  kernel::AdvanceClock(1000);
  EXPECT_EQ(Fired().size(), 1u);
}

TEST_F(TimerTest, TimerArmedFromAnotherThreadWakesTheWaitingOwner) {
  std::thread arming([&] { SetWindowTimer(window_, 5, 50); });
  arming.join();
  std::thread clock([] { kernel::AdvanceClock(50); });
  EXPECT_TRUE(WaitForMessage(kernel::kInfinite));
  clock.join();
  EXPECT_EQ(Fired(), (std::vector<Seen>{{window_, WM_TIMER, 5, 0}}));
}

TEST_F(TimerTest, OnlyTheOwnerProcessArmsAWindowsTimers) {
  const int child = fs::testing::InChildProcess([&] { return SetWindowTimer(window_, 9, 100) == 0 ? 0 : 1; });
  EXPECT_EQ(child, 0);
}

}  // namespace
}  // namespace win::testing
