// SendHideToApp: the launcher goes on when the program answers, and also when it never will (its
// process is dead, or it hangs), so that one program cannot stop all switching.
#include <gtest/gtest.h>

#include "corvane/mailboxes.h"
#include "corvane/tests/launcher_fixture.h"
#include "framework/control_block.h"

namespace corvane_testing {
namespace {

// The clock stands still in these tests, so a wait runs out only when a test moves the time. Each
// test then shows which of three things ended the wait: the answer, the end of the process or the
// limit.
class SendHideTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    kernel::TakeOverClock();
  }
  static bool LogHas(const std::string& line) {
    // The whole line has to match, with its \r\n at the end.
    for (const std::string& kept : DebugLines()) {
      if (kept == line) return true;
    }
    return false;
  }
};

TEST_F(SendHideTest, ReturnsWhenTheProgramAnswersFromItsOwnProcess) {
  const AppSlot& tuner = MakeReady(PROGRAM_TUNER, u"Tuner");
  const kernel::Handle sync = Launcher().SyncEvent;
  kernel::SetEvent(sync);  // an answer left over from an earlier command must not count
  CommMapFile* map = Launcher().CommMap;

  // Tuner's receive thread: woken by its event, it takes its hide and answers with the SyncEvent.
  OtherProcess program([&]() -> std::string {
    if (kernel::WaitForObject(tuner.Event, kernel::kInfinite) != kernel::kWaitObject0) return "no wake";
    ControlBlock taken{};
    if (!TakeControlBlock(*map, PROGRAM_TUNER, &taken)) return "no command for Tuner";
    // Kind 3 is a command still pending, and 0xFFA50200 is the hide addressed to Tuner.
    if (taken.KindWord != 3 || taken.CommandWord != 0xFFA50200) return "not the hide";
    kernel::SetEvent(sync);
    return "";
  });
  // The clock stands still, so only the answer can end the wait.
  EXPECT_EQ(SendHideToApp(PROGRAM_TUNER), 1);
  EXPECT_EQ(program.Answer(), "");
  // Taking the command turned its kind from 3 to 2.
  EXPECT_EQ(Map().PublishedConfig.Head.KindWord, 2u);
  EXPECT_TRUE(DebugLines().empty());
}

TEST_F(SendHideTest, AnswerJustBeforeTheLimitStillCounts) {
  AppSlot& movix = MakeReady(PROGRAM_MOVIX, u"Movix");
  const kernel::ProcessInfo process = HungProcess();
  movix.Process = process.process;
  const std::uint32_t before = kernel::BlockedThreadCount();
  // Declared before the Call, which is destroyed first and joins its thread, so the lambda never
  // writes to a result that is gone.
  int result = -1;
  Call hide([&] { result = SendHideToApp(PROGRAM_MOVIX); });
  // The clock may move only once the call is waiting; moved earlier, the time would not count
  // against its limit.
  AwaitBlocked(before);
  // One millisecond short of the limit the wait is still open, so the event set next has to end it
  // with 1.
  kernel::AdvanceClock(HIDE_ANSWER_TIMEOUT_MS - 1);
  kernel::SetEvent(Launcher().SyncEvent);
  ASSERT_TRUE(hide.Returned());
  EXPECT_EQ(result, 1) << "the wait gave up before its time";
}

TEST_F(SendHideTest, HungProgramIsGivenUpAfterTheLimit) {
  AppSlot& setting = MakeReady(PROGRAM_SETTING, u"Setting");
  const kernel::ProcessInfo process = HungProcess();
  setting.Process = process.process;
  const std::uint32_t before = kernel::BlockedThreadCount();
  int result = -1;
  Call hide([&] { result = SendHideToApp(PROGRAM_SETTING); });
  AwaitBlocked(before);
  kernel::AdvanceClock(HIDE_ANSWER_TIMEOUT_MS);
  ASSERT_TRUE(hide.Returned());
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(LogHas("[Corvane] SendHideToApp--APP1 did not answer!!!\r\n"));
  EXPECT_EQ(Map().PublishedConfig.Head.KindWord, 3u) << "the hide stays for the program to find";
}

TEST_F(SendHideTest, HungProgramWithoutAKnownProcessIsGivenUpToo) {
  // The test puts no process in the slot, so with no answer only the limit can end this wait.
  MakeReady(PROGRAM_DEMO, u"Demo");
  const std::uint32_t before = kernel::BlockedThreadCount();
  int result = -1;
  Call hide([&] { result = SendHideToApp(PROGRAM_DEMO); });
  AwaitBlocked(before);
  kernel::AdvanceClock(HIDE_ANSWER_TIMEOUT_MS);
  ASSERT_TRUE(hide.Returned());
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(LogHas("[Corvane] SendHideToApp--APP6 did not answer!!!\r\n"));
}

TEST_F(SendHideTest, DeadProgramIsGivenUpAtOnce) {
  AppSlot& bluetooth = MakeReady(PROGRAM_BLUETOOTH, u"Bluetooth");
  const kernel::ProcessInfo process = DeadProcess();
  bluetooth.Process = process.process;
  int result = -1;
  // Nothing moves the clock here, so a return can only come from the end of the process, not from
  // the limit.
  Call hide([&] { result = SendHideToApp(PROGRAM_BLUETOOTH); });
  ASSERT_TRUE(hide.Returned()) << "it waited for a dead program";
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(LogHas("[Corvane] SendHideToApp--APP3 has ended!!!\r\n"));
}

TEST_F(SendHideTest, ProgramDyingDuringTheWaitEndsIt) {
  AppSlot& tuner = MakeReady(PROGRAM_TUNER, u"Tuner");
  const kernel::ProcessInfo process = HungProcess();
  tuner.Process = process.process;
  const std::uint32_t before = kernel::BlockedThreadCount();
  int result = -1;
  Call hide([&] { result = SendHideToApp(PROGRAM_TUNER); });
  AwaitBlocked(before);
  // The process ends only after the call has blocked, so this tests the wait itself and not a look
  // at the process before it.
  ASSERT_TRUE(kernel::TerminateProcess(process.process, 1));
  // Kept in a variable and not asserted at once: a failed assertion would leave the test while the
  // call still waits on the stopped clock, and the destructor of Call would join it forever.
  const bool returned = hide.Returned();
  if (!returned) kernel::AdvanceClock(HIDE_ANSWER_TIMEOUT_MS);  // let the call end before the test does
  ASSERT_TRUE(returned);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(LogHas("[Corvane] SendHideToApp--APP2 has ended!!!\r\n"));
}

}  // namespace
}  // namespace corvane_testing
