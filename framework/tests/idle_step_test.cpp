// The idle step of the message loop: the idle hook of Movix and Demo runs while the window is
// active, again within a few milliseconds; otherwise the loop waits for the next message without
// limit, so an idle program uses no processor.
#include "framework/tests/shell_fixture.h"

namespace shell_testing {
namespace {

class IdleStepTest : public ShellTest {
 public:
  void SetUp() override {
    ShellTest::SetUp();
    kernel::TakeOverClock();
    program_.Hooks.OnIdle = hooks::OnIdle;
  }

  static int Idles() { return Saw().Copy().idles; }
  // Waits until the idle hook has run more than `idles` times.
  static bool IdleAfter(int idles) {
    return Saw().WaitFor([idles](const Seen& s) { return s.idles > idles; });
  }
};

TEST_F(IdleStepTest, TheIdleHookRunsWhileActiveAndAgainAfterTwoMilliseconds) {
  StartShell();
  ASSERT_TRUE(IdleAfter(0)) << "the window is active from the start";
  for (int round = 0; round < 3; ++round) {
    const int idles = Idles();
    GiveThreadsAChance();
    // With the clock held only the message taken last (the start-up's) may still bring one pass.
    EXPECT_LE(Idles(), idles + 1) << "the loop spun without waiting";
    const int before = Idles();
    kernel::AdvanceClock(APP_IDLE_WAIT_MS);
    EXPECT_TRUE(IdleAfter(before));
  }
}

TEST_F(IdleStepTest, AnInactiveWindowWaitsForItsNextMessageWithoutLimitAndAnActivationEndsTheWait) {
  StartShell();
  ASSERT_TRUE(IdleAfter(0));
  win::PostMessageTo(Window(), win::WM_ACTIVATE, win::WA_INACTIVE, 0);
  WaitForPostedMessages();
  kernel::AdvanceClock(APP_IDLE_WAIT_MS);  // ends the wait begun while active
  GiveThreadsAChance();
  const int idles = Idles();
  kernel::AdvanceClock(60000);
  GiveThreadsAChance();
  EXPECT_EQ(Idles(), idles) << "the idle hook ran for an inactive window";
  // The activation is a message: it ends the wait without the clock moving.
  win::PostMessageTo(Window(), win::WM_ACTIVATE, win::WA_CLICKACTIVE, 0);
  EXPECT_TRUE(IdleAfter(idles));
}

TEST_F(IdleStepTest, AProgramWithoutAnIdleHookWaitsWithoutLimitWhileActive) {
  program_.Hooks.OnIdle = nullptr;
  StartShell();
  const std::uint32_t before = Saw().Copy().timers.size();
  kernel::AdvanceClock(60000);
  // Messages still reach it at once: the wait ends for them.
  win::PostMessageTo(Window(), win::WM_TIMER, 5, 0);
  ASSERT_TRUE(Saw().WaitFor([before](const Seen& s) { return s.timers.size() == before + 1; }));
  EXPECT_EQ(Saw().Copy().timers.back(), 5u);
}

TEST_F(IdleStepTest, TimerAndDeviceChangeMessagesReachTheirHooks) {
  program_.Hooks.OnIdle = nullptr;
  StartShell();
  EXPECT_EQ(Send(win::WM_TIMER, 21, 0), 0);
  EXPECT_EQ(Send(win::WM_DEVICECHANGE, win::DBT_DEVICEARRIVAL, 0), 0);
  EXPECT_EQ(Send(win::WM_ERASEBKGND, 0, 0), 1) << "the background is never erased";
  EXPECT_EQ(Send(win::WM_SETCURSOR, 0, 0), 1);
  const Seen seen = Saw().Copy();
  ASSERT_FALSE(seen.timers.empty());
  EXPECT_EQ(seen.timers.back(), 21u);
  EXPECT_EQ(seen.deviceEvents, (std::vector<win::WParam>{win::DBT_DEVICEARRIVAL}));
}

}  // namespace
}  // namespace shell_testing
