// The redraw thread: its pace, its pauses between two paints, and the cooperative Stop of
// CAppThread.
#include <atomic>

#include "framework/app_thread.h"
#include "framework/redraw_thread_slot.h"
#include "framework/tests/shell_fixture.h"

namespace shell_testing {
namespace {

// Checks when the redraw thread paints and how it is suspended, resumed and ended, on a unit clock
// that moves only when a test advances it. The earlier tests go through the shell, where Show
// brings the thread up and Hide ends it, and read the recorded paints. The later ones drive
// CAppThread directly through a small subclass that counts its passes. The base TearDown gives the
// clock back.
class RedrawThreadTest : public ShellTest {
 public:
  void SetUp() override {
    ShellTest::SetUp();
    kernel::TakeOverClock();
  }
  static int Paints() { return Saw().Copy().paints; }
};

TEST_F(RedrawThreadTest, WithoutFramesItStillPaintsEveryTwentyMilliseconds) {
  StartShell();
  Show(0x10);
  WaitForPaints(1);
  // Each further paint needs the clock to move: 20 ms at least after the one before.
  ASSERT_LT(AdvanceUntil([] { return Paints() == 4; }), 100000u);
  const std::vector<std::uint64_t> times = Saw().Copy().paintTimes;
  // Only the lower bound is checked: with a 20 ms timeout, paints at 100 and 120 pass, while 100
  // and 119 fail.
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], REDRAW_WAKE_TIMEOUT_MS) << i;
}

TEST_F(RedrawThreadTest, EachPacingDoesItsPartAroundAPaint) {
  struct Case {
    RedrawPacing pacing;
    std::uint32_t passesCounted;  // after two paints
    bool settles;                 // a wake right after a paint waits for the 2 ms settle
  };
  for (const Case c : {Case{RedrawPacing::None, 0, false}, Case{RedrawPacing::CountPasses, 2, false},
                       Case{RedrawPacing::SleepAfterPaint, 0, true}}) {
    SCOPED_TRACE(static_cast<int>(c.pacing));
    program_.Pacing = c.pacing;
    StartShell();
    Show(0x10);
    WaitForPaints(1);
    SendFrame(0x10);
    if (c.settles) {
      GiveThreadsAChance();
      EXPECT_EQ(Paints(), 1) << "painted again within the settle";
      // The clock has stood still since the first paint, so the milliseconds counted here cover
      // the whole settle.
      EXPECT_GE(AdvanceUntil([] { return Paints() == 2; }), REDRAW_SETTLE_MS);
    }
    WaitForPaints(2);
    EXPECT_EQ(RedrawSlot().PaintPassCount.load(), c.passesCounted);
    StopShell();
    ResetProgramShell();
    // Otherwise the paints of this round would satisfy the next round's WaitForPaints(1) before
    // its thread had painted.
    Saw().Reset();
  }
}

TEST_F(RedrawThreadTest, SuspendWaitsForThePaintToEndAndHoldsTheThreadUntilResume) {
  StartShell();
  Show(0x10);
  WaitForPaints(1);
  Saw().Note([](Seen& s) { s.holdPaints = true; });
  SendFrame(0x10);
  ASSERT_TRUE(Saw().WaitFor([](const Seen& s) { return s.paintHeld; }));
  std::atomic<int> suspended{-1};
  // The suspend waits for the held paint, which only this thread can let go, so it needs a thread
  // of its own.
  std::thread window([&] { suspended = SuspendRedrawThread(); });
  GiveThreadsAChance();
  EXPECT_EQ(suspended.load(), -1) << "suspended inside a paint";
  Saw().Note([](Seen& s) { s.holdPaints = false; });
  window.join();
  EXPECT_EQ(suspended.load(), 1);
  EXPECT_EQ(Paints(), 2);
  SendFrame(0x10);
  // Ten timeouts pass on top of the new frame, so both reasons to paint are present while the
  // thread is suspended.
  kernel::AdvanceClock(10 * REDRAW_WAKE_TIMEOUT_MS);
  GiveThreadsAChance();
  EXPECT_EQ(Paints(), 2) << "painted while suspended";
  EXPECT_EQ(ResumeRedrawThread(), 1);
  WaitForPaints(3);
  EXPECT_EQ(ResumeRedrawThread(), 0) << "not suspended any more";
}

TEST_F(RedrawThreadTest, AHideOfASuspendedThreadEndsItAndIsAnswered) {
  StartShell();
  Show(0x10);
  WaitForPaints(1);
  EXPECT_EQ(SuspendRedrawThread(), 1);
  // This thread is blocked until the answer and cannot resume the redraw thread, so the hide has
  // to end it despite the suspension.
  EXPECT_EQ(Hide(), 1);
  EXPECT_FALSE(HasRedrawThread());
  EXPECT_EQ(CUiShowThread::RunningCount(), 0u);
}

// A thread that counts its passes until it is stopped.
class CountingThread : public CAppThread {
 public:
  // The base is created held in both cases because passes and ran are initialised after it; a
  // thread running earlier could touch them too soon.
  explicit CountingThread(bool held) : CAppThread(0, true) {
    if (!held) Resume();
  }
  // The thread uses this class's members and ThreadRun, so it must end before they are destroyed.
  ~CountingThread() override { Stop(); }
  std::atomic<int> passes{0};
  std::atomic<bool> ran{false};

 protected:
  std::uint32_t ThreadRun() override {
    ran = true;
    while (PassBoundary()) {
      ++passes;
      // With the clock standing still this pause ends only through AdvanceClock, Stop or Suspend,
      // which keeps the count at 1 meanwhile.
      PauseFor(1000);
    }
    return 5;
  }
};

TEST_F(RedrawThreadTest, StopEndsTheThreadAtItsNextStopPointAndAgainDoesNothing) {
  CountingThread thread(false);
  ASSERT_TRUE(PollUntil([&] { return thread.passes.load() == 1; }));
  EXPECT_EQ(thread.ExitCode(), CAppThread::kNoExitCode) << "-1 while it runs";
  EXPECT_EQ(thread.Stop(), 1) << "ends its 1000 ms pause early";
  EXPECT_FALSE(thread.HasThread());
  // ThreadRun returned 5, but that value is not kept after Stop.
  EXPECT_EQ(thread.ExitCode(), CAppThread::kNoExitCode) << "-1 once stopped";
  EXPECT_EQ(thread.Stop(), 1);
  EXPECT_EQ(thread.Suspend(), 0);
  EXPECT_EQ(thread.Resume(), 0);
  EXPECT_EQ(thread.passes.load(), 1);
}

TEST_F(RedrawThreadTest, AThreadHeldSinceItsCreationNeverRunsWhenStopped) {
  CountingThread thread(true);
  EXPECT_TRUE(thread.IsSuspended());
  EXPECT_EQ(thread.Suspend(), 1) << "held already";
  EXPECT_EQ(thread.Stop(), 1);
  // ran is set first in ThreadRun, so false means its body was never entered.
  EXPECT_FALSE(thread.ran.load());
}

TEST_F(RedrawThreadTest, SuspendAndResumeOfAPlainThread) {
  CountingThread thread(false);
  ASSERT_TRUE(PollUntil([&] { return thread.passes.load() == 1; }));
  EXPECT_EQ(thread.Suspend(), 1);  // its pause ends, and it waits at the next boundary
  EXPECT_TRUE(thread.IsSuspended());
  // Five pauses' worth of time passes, so only the suspension can keep the count at 1.
  kernel::AdvanceClock(5000);
  GiveThreadsAChance();
  EXPECT_EQ(thread.passes.load(), 1);
  EXPECT_EQ(thread.Resume(), 1);
  // An exact match can be polled for, because the next pause holds the count at 2 until the clock
  // moves.
  EXPECT_TRUE(PollUntil([&] { return thread.passes.load() == 2; }));
}

}  // namespace
}  // namespace shell_testing
