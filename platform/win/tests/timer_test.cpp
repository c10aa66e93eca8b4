// Window timers under the unit's test clock.
#include <atomic>
#include <chrono>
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

TEST_F(TimerTest, ATickThatComesAsTheOwnerGoesBackToItsWaitStillFiresTheTimer) {
  // The clock moves on a period the moment the owner has taken the last WM_TIMER, while it is on
  // its way back to its wait: every tick must fire the timer, wherever the two threads meet.
  constexpr int kTicks = 300;
  constexpr std::uint32_t kPeriod = 10;
  ASSERT_EQ(SetWindowTimer(window_, 4, kPeriod), 4u);
  std::atomic<int> fired{0};
  std::atomic<bool> stuck{false};
  std::thread clock([&] {
    for (int tick = 1; tick <= kTicks && !stuck; ++tick) {
      // The tick comes a little later each time, so that it meets the owner at every point of its
      // way back.
      for (int spin = 0; spin < tick % 30; ++spin) std::this_thread::yield();
      kernel::AdvanceClock(kPeriod);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (fired < tick && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
      if (fired < tick) {
        stuck = true;
        ADD_FAILURE() << "the timer never fired for tick " << tick << " of the clock; it fired " << fired << " times";
      }
    }
    // Ends a wait that missed its tick, so that the owner sees `stuck`.
    if (stuck) kernel::AdvanceClock(100 * kPeriod);
  });
  while (fired < kTicks && !stuck) {
    WaitForMessage(kernel::kInfinite);
    fired += static_cast<int>(Fired().size());
  }
  clock.join();
  EXPECT_EQ(fired, kTicks);
}

TEST_F(TimerTest, OnlyTheOwnerProcessArmsAWindowsTimers) {
  const int child = fs::testing::InChildProcess([&] { return SetWindowTimer(window_, 9, 100) == 0 ? 0 : 1; });
  EXPECT_EQ(child, 0);
}

}  // namespace
}  // namespace win::testing
