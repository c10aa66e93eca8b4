// The AppCommandBlock shared by BlueTooth and Movix: a new command does not overwrite one its
// program has not taken yet, unless that program cannot take it or the wait runs out; Movix's
// answered commands end on its answer.
#include "corvane/app_commands.h"

#include <gtest/gtest.h>

#include "corvane/tests/launcher_fixture.h"
#include "framework/control_block.h"

namespace corvane_testing {
namespace {

// Both programs are ready, but nothing takes BlueTooth's commands unless a test does so itself.
// The clock is held, so a sender that waits stays blocked until the test moves the time on or
// answers it.
class AppCommandsTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    kernel::TakeOverClock();
    bluetooth_ = &MakeReady(PROGRAM_BLUETOOTH, u"Bluetooth");
    movix_ = &MakeReady(PROGRAM_MOVIX, u"Movix");
    running_ = HungProcess();  // BlueTooth runs, but has not looked at its mailbox yet
    bluetooth_->Process = running_.process;
  }
  ControlBlock AppHead() { return ReadMailboxHead(Map().AppCommandConfig); }
  // Compares whole lines, including the line end.
  static bool LogHas(const std::string& line) {
    for (const std::string& kept : DebugLines()) {
      if (kept == line) return true;
    }
    return false;
  }

  // These point at the launcher's own slots, so a change made through them is what the senders
  // see.
  AppSlot* bluetooth_ = nullptr;
  AppSlot* movix_ = nullptr;
  kernel::ProcessInfo running_;
};

// BlueTooth's command is still pending when Movix's is sent, so the second sender has to block and
// leave the block as it is.
TEST_F(AppCommandsTest, MovixCommandWaitsUntilBlueToothTookItsOwn) {
  SendBtCommand(APP_CMD_BT_SOURCE_LEFT_7, Launcher().MasterConfig.FlagWord);
  // Counted before the call starts, so that the new waiter can be told from threads that were
  // blocked already.
  const std::uint32_t before = kernel::BlockedThreadCount();
  Call request([] { SendAvVideoRequest(); });
  AwaitBlocked(before);
  EXPECT_EQ(AppHead().CommandWord, APP_CMD_BT_SOURCE_LEFT_7) << "BlueTooth's command is still there to read";

  ASSERT_EQ(TakeAppCommandBlock(Map(), PROGRAM_BLUETOOTH, nullptr), 1);
  // Taking the command does not wake the sender by itself; it looks again after a poll interval.
  kernel::AdvanceClock(APP_COMMAND_TAKE_POLL_MS);
  ASSERT_TRUE(request.Returned());
  // The kind is 3 while Movix's command waits to be taken; once taken it reads 2, as in
  // StopEndsOnMovixsAnswer.
  EXPECT_EQ(AppHead().KindWord, 3u);
  EXPECT_EQ(AppHead().CommandWord, APP_CMD_AV_VIDEO_REQUEST);
  EXPECT_TRUE(DebugLines().empty());
}

// Nobody takes the first command. After the limit the second one replaces it, and a debug line
// records the loss.
TEST_F(AppCommandsTest, CommandNeverTakenIsOverwrittenAfterTheLimit) {
  SendBtCommand(APP_CMD_BT_FLAGS_REFRESHED, Launcher().MasterConfig.FlagWord);
  const std::uint32_t before = kernel::BlockedThreadCount();
  Call request([] { SendAvVideoRequest(); });
  AwaitBlocked(before);
  kernel::AdvanceClock(APP_COMMAND_TAKE_TIMEOUT_MS);
  ASSERT_TRUE(request.Returned());
  EXPECT_EQ(AppHead().CommandWord, APP_CMD_AV_VIDEO_REQUEST);
  EXPECT_TRUE(LogHas("[Corvane] AppCommandBlock--APP3 did not take its command!!!\r\n"));
}

// Each case breaks one thing BlueTooth needs to take a command. Its pending command is then
// overwritten at once and without a debug line.
TEST_F(AppCommandsTest, NoWaitForAProgramThatCannotTakeItsCommand) {
  const struct {
    const char* name;
    std::function<void(AppSlot&)> state;
  } cases[] = {
      {"not ready", [](AppSlot& slot) { slot.Ready = 0; }},
      {"no event", [](AppSlot& slot) { slot.Event = kernel::kNoHandle; }},
      {"its process ended", [this](AppSlot& slot) { slot.Process = DeadProcess().process; }},
  };
  for (const auto& c : cases) {
    // Empties the block, so the command left by the previous case cannot make SendBtCommand wait.
    PostMailbox(Map().AppCommandConfig, SystemConfig{}, {});
    const AppSlot kept = *bluetooth_;
    c.state(*bluetooth_);
    SendBtCommand(APP_CMD_BT_OPTIONS_CHANGED, 0);
    Call request([] { SendAvVideoRequest(); });
    const bool returned = request.Returned();
    // A sender that did wait is let go here so that the call can end; the failure is still
    // reported from the value kept above.
    if (!returned) kernel::AdvanceClock(APP_COMMAND_TAKE_TIMEOUT_MS);
    EXPECT_TRUE(returned) << c.name << ": it waited";
    EXPECT_EQ(AppHead().CommandWord, APP_CMD_AV_VIDEO_REQUEST) << c.name;
    *bluetooth_ = kept;
  }
  EXPECT_TRUE(DebugLines().empty());
}

// The same rule in the other direction: Movix has taken its command, so BlueTooth's goes out
// without the clock moving.
TEST_F(AppCommandsTest, NoWaitWhenThePreviousCommandWasTaken) {
  SendAvVideoRequest();
  ASSERT_EQ(TakeAppCommandBlock(Map(), PROGRAM_MOVIX, nullptr), 1);
  Call command([] { SendBtCommand(APP_CMD_BT_SOURCE_LEFT_7, 0); });
  ASSERT_TRUE(command.Returned());
  EXPECT_EQ(AppHead().CommandWord, APP_CMD_BT_SOURCE_LEFT_7);
}

TEST_F(AppCommandsTest, StopEndsOnMovixsAnswer) {
  const kernel::Handle sync = Launcher().SyncEvent;
  kernel::SetEvent(sync);  // an old answer must not end the wait
  CommMapFile* map = Launcher().CommMap;
  // Plays Movix: it wakes on its event, takes the block and only then sets the answer. The command
  // is thus no longer pending when the answer ends the wait, and the kind reads 2.
  OtherProcess program([&]() -> std::string {
    if (kernel::WaitForObject(movix_->Event, kernel::kInfinite) != kernel::kWaitObject0) return "no wake";
    AppCommandBlock taken{};
    if (!TakeAppCommandBlock(*map, PROGRAM_MOVIX, &taken)) return "no command for Movix";
    if (taken.CommandWord != APP_CMD_AV_STOP) return "not the stop";
    kernel::SetEvent(sync);
    return "";
  });
  SendAvStop();  // the clock stands still: only the answer ends the wait
  EXPECT_EQ(program.Answer(), "");
  EXPECT_EQ(AppHead().KindWord, 2u);
}

// Nothing plays Movix here, so only the time limit can end the call. The command stays in the
// block.
TEST_F(AppCommandsTest, UnansweredChannelGoesOnAfterTheLimit) {
  const std::uint32_t before = kernel::BlockedThreadCount();
  Call channel([] { SendAvChannel(1); });
  AwaitBlocked(before);
  kernel::AdvanceClock(AV_ANSWER_TIMEOUT_MS);
  ASSERT_TRUE(channel.Returned());
  EXPECT_EQ(AppHead().CommandWord, AvChannelCommand(1));
}

// The video request is not an answered command. The event set beforehand must still be set
// afterwards, which the wait of 0 ms checks.
TEST_F(AppCommandsTest, VideoRequestLeavesTheSyncEventAlone) {
  kernel::SetEvent(Launcher().SyncEvent);
  SendAvVideoRequest();
  EXPECT_EQ(kernel::WaitForObject(Launcher().SyncEvent, 0), kernel::kWaitObject0);
}

// The flag word passed in goes only into the block's image. Just the addressed program is woken:
// BlueTooth's event is set and Movix's is not.
TEST_F(AppCommandsTest, BlueToothGetsTheFlagWordGivenAndTheMasterKeepsItsOwn) {
  Launcher().MasterConfig.FlagWord = SYSFLAG_BT_AUTO_RECONNECT;
  SendBtCommand(APP_CMD_BT_FLAGS_REFRESHED, SYSFLAG_BT_AUTO_RECONNECT | SYSFLAG_BT_RESET_PAIRINGS);
  EXPECT_EQ(Map().AppCommandConfig.FlagWord, SYSFLAG_BT_AUTO_RECONNECT | SYSFLAG_BT_RESET_PAIRINGS);
  EXPECT_EQ(Launcher().MasterConfig.FlagWord, SYSFLAG_BT_AUTO_RECONNECT);
  EXPECT_EQ(kernel::WaitForObject(bluetooth_->Event, 0), kernel::kWaitObject0);
  EXPECT_EQ(kernel::WaitForObject(movix_->Event, 0), kernel::kWaitTimeout);
}

}  // namespace
}  // namespace corvane_testing
