// BlueTooth's build of the shell: the hooks around InitApp and InitCommLink, and the loop that
// runs the frame poll whenever its queue is empty and waits for a message or a new record.
#include "framework/tests/shell_fixture.h"
#include "platform/kernel/frame_counter.h"

namespace shell_testing {
namespace {

std::atomic<int> polls{0};
std::atomic<int> order{0};
std::atomic<int> beforeInitAppAt{0}, initAppAt{0}, afterCommLinkAt{0};
std::atomic<int> afterCommLinkResult{1};

void CountPoll() {
  ++polls;
  Saw().Note([](Seen&) {});
}

class FramePollLoopTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    polls = 0;
    order = 0;
    afterCommLinkResult = 1;
    program_.InitOk = InitOkAt::FirstActivation;
    program_.QuitLine = u"[BBT]--APP exit-\r\n";
    program_.Hooks.BeforeInitApp = [] { beforeInitAppAt = ++order; };
    program_.Hooks.InitApp = [] { initAppAt = ++order; };
    program_.Hooks.AfterCommLink = [] {
      afterCommLinkAt = ++order;
      return afterCommLinkResult.load();
    };
    program_.Hooks.FramePoll = CountPoll;
  }
};

TEST_F(FramePollLoopTest, TheHooksRunInOrderAndTheQuitLogsTheProgramsLine) {
  StartShell();
  // The first poll comes once the start-up is done.
  ASSERT_TRUE(Saw().WaitFor([](const Seen&) { return polls.load() > 0; }));
  EXPECT_EQ(beforeInitAppAt.load(), 1);
  EXPECT_EQ(initAppAt.load(), 2);
  EXPECT_EQ(afterCommLinkAt.load(), 3);
  StopShell();
  EXPECT_EQ(CountLines(Saw().Copy(), u"[BBT]--APP exit-"), 1u);
  EXPECT_EQ(CountLines(Saw().Copy(), u"APP exit\r"), 0u);
}

TEST_F(FramePollLoopTest, AFailedAfterCommLinkEndsTheStartUp) {
  afterCommLinkResult = 0;
  StartShell(u"10000000", false);
  window_.join();
  EXPECT_EQ(exitCode_, 0);
  EXPECT_EQ(polls.load(), 0);
}

TEST_F(FramePollLoopTest, ThePollRunsAfterEachStepOfTheFrameCounterAndAfterAMessage) {
  StartShell();
  for (int step = 0; step < 3; ++step) {
    const int before = polls.load();
    ASSERT_TRUE(kernel::StepFrameCounter());
    ASSERT_TRUE(Saw().WaitFor([before](const Seen&) { return polls.load() > before; })) << "step " << step;
  }
  const int before = polls.load();
  win::PostMessageTo(Window(), win::WM_USER + 9, 0, 0);
  ASSERT_TRUE(Saw().WaitFor([before](const Seen&) { return polls.load() > before; })) << "after a message";
}

}  // namespace
}  // namespace shell_testing
