// The window the launcher searches for up to 1,000 rounds: there at once, after a delay, or never.
#include "platform/kernel/clock.h"
#include "sim/navi/control_client.h"
#include "sim/navi/standin_names.h"
#include "sim/navi/tests/standin_fixture.h"

namespace sim::navi::testing {
namespace {

using StandInWindowTest = StandInTest;

TEST_F(StandInWindowTest, ItsTopLevelWindowIsFoundAsTheLauncherSearchesForIt) {
  const kernel::ProcessInfo navi = StartWithWindow();
  // Three ways to the window must agree: the search by process id, the handle in the record, and
  // the lookup by class and title.
  const auto found = WindowOfProcess(navi.processId);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, window());
  EXPECT_EQ(win::FindWindowByName(kWindowClass, kWindowTitle), window());
  const auto info = win::QueryWindow(window());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->parent, win::kNoWindow);
  EXPECT_EQ(info->processId, navi.processId);
  EXPECT_TRUE(info->shown);
  EXPECT_TRUE(info->enabled);
  EXPECT_FALSE(info->topmost) << "the launcher makes it topmost, not the program itself";
  EXPECT_EQ(info->width, 800);
  EXPECT_EQ(info->height, 480);
  EXPECT_EQ(LogLinesWith("[Navi] window made"), 1u);
}

TEST_F(StandInWindowTest, WithNoWindowItRunsAndAnswersButNoWindowOfItsIsEverFound) {
  const kernel::ProcessInfo navi = StartStandIn("--no-window");
  // An answer here shows that control works without a window, so the missing window is not a
  // program that failed to start.
  EXPECT_TRUE(Ping().ok);
  EXPECT_TRUE(Running(navi));
  EXPECT_FALSE(WindowOfProcess(navi.processId));
  EXPECT_EQ(record().window, 0u);
  // As the launcher gives up after its rounds: it ends the process.
  ASSERT_TRUE(kernel::TerminateProcess(navi.process, 1));
  // The code is the one given to TerminateProcess; a program that ended by its closed window gives
  // 0 instead.
  EXPECT_EQ(AwaitExit(navi), 1u);
}

TEST_F(StandInWindowTest, WithADelayTheWindowComesWhenTheUnitClockPassedIt) {
  // Taken over before the start, so that the delay is counted by the steps below: 299 leaves it 1
  // ms short of 300, and the next step of 1 reaches it.
  kernel::TakeOverClock();
  const kernel::ProcessInfo navi = StartStandIn("--window-delay 300");
  kernel::AdvanceClock(299);
  // The answer proves the program is alive, so the search below finds nothing because of the delay
  // and not because the process ended.
  EXPECT_TRUE(Ping().ok);
  EXPECT_FALSE(WindowOfProcess(navi.processId)) << "not before its time";
  kernel::AdvanceClock(1);
  kernel::ReleaseClock();
  ASSERT_TRUE(WaitFor([](const StandInRecord& r) { return r.window != 0; }));
  EXPECT_EQ(WindowOfProcess(navi.processId), window());
}

TEST_F(StandInWindowTest, ClosingItsWindowEndsItWithCodeZero) {
  const kernel::ProcessInfo navi = StartWithWindow("--use-memory 1M");
  // Posted, not called: the window's own thread handles the close, so the test waits for the
  // process to end before it looks at the window.
  ASSERT_TRUE(win::PostMessageTo(window(), win::WM_CLOSE, 0, 0));
  EXPECT_EQ(AwaitExit(navi), 0u);
  EXPECT_FALSE(win::WindowExists(window()));
}

}  // namespace
}  // namespace sim::navi::testing
