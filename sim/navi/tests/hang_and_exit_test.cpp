// Told to hang or to exit, by a control request or from its command line.
#include "platform/kernel/clock.h"
#include "platform/kernel/event.h"
#include "platform/kernel/unique_handle.h"
#include "sim/navi/control_client.h"
#include "sim/navi/standin_names.h"
#include "sim/navi/tests/standin_fixture.h"

namespace sim::navi::testing {
namespace {

// How long a send waits for a hung window: it never answers, so any bound gives the same result.
constexpr std::uint32_t kSendBoundMs = 100;

// WM_NULL asks nothing of the window, so the return value tells just whether its thread took the
// message in time; `result` is not looked at.
bool Answers(win::Hwnd window, std::uint32_t timeoutMs) {
  win::LResult result = 0;
  return win::SendMessageWithTimeout(window, win::WM_NULL, 0, 0, timeoutMs, &result);
}

using HangTest = StandInTest;

TEST_F(HangTest, AHungWindowThreadNoLongerAnswersSendsButTheEventsStillReachIt) {
  const kernel::ProcessInfo navi = StartWithWindow();
  // Without this check, the failed send further down could come from a window that never answered
  // at all.
  ASSERT_TRUE(Answers(window(), kMustHappenMs)) << "it answers before";
  const ControlAnswer answer = Hang();
  ASSERT_TRUE(answer.ok) << answer.text;
  EXPECT_EQ(record().hung, 1u);
  EXPECT_FALSE(Answers(window(), kSendBoundMs));
  EXPECT_EQ(LogLinesWith("[Navi] window thread hangs"), 1u);

  // Its window takes no broadcast; its event thread and control thread go on.
  ASSERT_TRUE(win::PostMessageTo(win::kBroadcast, win::RegisterMessageName(kForegroundMessageName), 0, 0));
  const kernel::UniqueHandle foreground(kernel::CreateEvent(kForegroundEventName, kernel::ResetMode::Auto, false));
  ASSERT_TRUE(kernel::SetEvent(foreground.get()));
  EXPECT_TRUE(WaitForCount(Count::ForegroundEvent, 1));
  EXPECT_TRUE(Hang().ok) << "a second hang finds it hung";
  // Read after the event and a second control request have gone through, which gives a wrongly
  // delivered broadcast time to show up.
  EXPECT_EQ(record().Of(Count::ForegroundMessage), 0u);
  EXPECT_TRUE(Running(navi));
}

// The clock is taken over before the start, so the hang surely comes at 0 ms, ahead of the window
// due at 1000 ms. The exit at the end shows that a thread hung without a window can still be
// ended.
TEST_F(HangTest, AHangAskedForBeforeTheWindowExistsHoldsTheWindowBack) {
  kernel::TakeOverClock();
  const kernel::ProcessInfo navi = StartStandIn("--window-delay 1000");
  ASSERT_TRUE(Hang().ok);
  kernel::AdvanceClock(1000);
  kernel::ReleaseClock();
  EXPECT_TRUE(Ping().ok);
  EXPECT_EQ(record().hung, 1u);
  EXPECT_FALSE(WindowOfProcess(navi.processId)) << "a hung thread makes no window";
  ASSERT_TRUE(Exit(4).ok);
  EXPECT_EQ(AwaitExit(navi), 4u);
}

TEST_F(HangTest, HangAfterFromTheCommandLineComesWithTheUnitClock) {
  kernel::TakeOverClock();
  StartWithWindow("--hang-after 500");
  kernel::AdvanceClock(499);
  // The server that answers the ping also holds the scheduled hang, so an answer at 499 ms gives a
  // hang that came too early the chance to show in the record.
  EXPECT_TRUE(Ping().ok);
  EXPECT_EQ(record().hung, 0u) << "not before its time";
  kernel::AdvanceClock(1);
  kernel::ReleaseClock();
  // The hang is carried out in the other process after the clock moves, so the record has to be
  // waited for.
  ASSERT_TRUE(WaitFor([](const StandInRecord& r) { return r.hung == 1; }));
  EXPECT_FALSE(Answers(window(), kSendBoundMs));
}

// Every way of telling it to end, with exit codes the launcher's watch must tell apart; 259 is the
// platform's "still active" code.
struct ExitCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  std::uint32_t code;
  bool hungFirst;
  bool withWindow;
};

// GoogleTest finds this by the argument's type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

class ExitTest : public StandInTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, ItEndsWithTheCodeItWasTold) {
  const ExitCase& c = GetParam();
  // Both starts go through the same steps below, so a window must not be needed for an exit or a
  // hang.
  const kernel::ProcessInfo navi = c.withWindow ? StartWithWindow() : StartStandIn("--no-window");
  if (c.hungFirst) {
    ASSERT_TRUE(Hang().ok);
  }
  const ControlAnswer answer = Exit(c.code);
  ASSERT_TRUE(answer.ok) << answer.text;
  EXPECT_EQ(AwaitExit(navi), c.code);
  // Logged as an unsigned number: for AllBits the line ends in 4294967295, although RunProgram
  // returns -1 as an int.
  EXPECT_EQ(LogLinesWith("[Navi] ends with " + std::to_string(c.code)), 1u);
  if (c.withWindow) {
    EXPECT_FALSE(WindowOfProcess(navi.processId)) << "its window went with it";
  }
}

// With 259 the exit code alone cannot tell an ended process from a running one, and AllBits must
// survive the cast to int. The two hung cases show that a thread which takes no messages still
// obeys an exit, with and without a window.
INSTANTIATE_TEST_SUITE_P(Codes, ExitTest,
                         ::testing::Values(ExitCase{"Zero", 0, false, true}, ExitCase{"Three", 3, false, true},
                                           ExitCase{"StillActiveCode", 259, false, true},
                                           ExitCase{"AllBits", 0xFFFFFFFF, false, true},
                                           ExitCase{"WhileHung", 7, true, true},
                                           ExitCase{"WithoutWindow", 5, false, false},
                                           ExitCase{"HungWithoutWindow", 6, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// 799 + 1 reaches the 800 ms exactly, so the exit must come at its time and not one step later.
// Both values travel in one argument and are split by the program.
TEST_F(StandInTest, ExitAfterFromTheCommandLineComesWithTheUnitClock) {
  kernel::TakeOverClock();
  const kernel::ProcessInfo navi = StartStandIn("--exit-after 800 259");
  kernel::AdvanceClock(799);
  EXPECT_TRUE(Ping().ok);
  EXPECT_TRUE(Running(navi)) << "not before its time";
  kernel::AdvanceClock(1);
  kernel::ReleaseClock();
  EXPECT_EQ(AwaitExit(navi), 259u);
}

// "soon" is not a number, so parsing fails and RunProgram returns 2 before it attaches to the unit
// or touches the record.
TEST_F(StandInTest, BadOptionsEndItAtOnceWithCodeTwo) {
  kernel::ProcessInfo navi;
  kernel::StartOptions start;
  // Nothing here resumes the process, so it has to run from the start.
  start.suspended = false;
  ASSERT_TRUE(kernel::StartProcess(kCardPath, u"--window-delay soon", start, &navi));
  EXPECT_EQ(AwaitExit(navi), 2u);
}

}  // namespace
}  // namespace sim::navi::testing
