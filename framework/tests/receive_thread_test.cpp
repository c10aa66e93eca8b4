// The receive thread's contract with the launcher beyond the edge cases: what a show copies, what a
// hide skips, the AppCommandBlock of BlueTooth and Movix, the program's further wait objects, and
// Demo's hide under the DrawingMutex.
#include "framework/control_block.h"
#include "framework/receive_frame_thread.h"
#include "framework/redraw_thread_slot.h"
#include "framework/tests/shell_fixture.h"
#include "platform/kernel/mutex.h"

namespace shell_testing {
namespace {

using ReceiveThreadTest = ShellTest;

// Plays the launcher against a running program shell and checks how its receive thread answers. A
// test adjusts program_ first, because StartShell hands it to the shell, then posts into the
// shared mailboxes, sets the program's event and reads back what the hooks recorded. The receive
// thread runs beside the test, so an expected effect is awaited with WaitFor or PollUntil, while
// an effect that must stay out is checked after GiveThreadsAChance.
TEST_F(ReceiveThreadTest, AShowCopiesTheProgramsShareOfThePublishedSystemConfig) {
  for (const std::size_t bytes : {SYSTEM_CONFIG_BYTES, SYSTEM_CONFIG_PROGRAM_COPY_BYTES}) {
    SCOPED_TRACE(bytes);
    program_.ConfigCopyBytes = bytes;
    Launcher().MasterConfig.LanguageIndex = 9;
    Launcher().MasterConfig.SuiteVersionTag[0] = u'Q';  // at +420, past the 420-byte copy
    StartShell();
    Show(0x10);
    const SystemConfig& copy = Received().ConfigCopy;
    EXPECT_EQ(copy.LanguageIndex, 9u);
    EXPECT_EQ(Saw().Copy().showLanguage, 9u) << "the copy the show hook got";
    EXPECT_EQ(copy.SuiteVersionTag[0], bytes == SYSTEM_CONFIG_BYTES ? u'Q' : u'\0');
    // The next round needs a shell started with the other copy size. Without the recorder's reset,
    // showLanguage would still hold 9 from this round and the check on the hook could pass
    // unearned.
    StopShell();
    ResetProgramShell();
    Saw().Reset();
  }
}

TEST_F(ReceiveThreadTest, AHideSkipsItsFrameAndAHideBeforeAnyShowIsAnsweredToo) {
  StartShell();
  EXPECT_EQ(Hide(), 1) << "no redraw thread yet";
  Show(0x10);
  WaitForPaints(1);
  // Show returned only after its frame was counted, so a frame handled for the hide would show up
  // as a difference.
  const int frames = Saw().Copy().frames;
  EXPECT_EQ(Hide(), 1);
  const Seen seen = Saw().Copy();
  EXPECT_EQ(seen.frames, frames) << "the hide's frame is not handled";
  EXPECT_EQ(seen.hides, 2);
  EXPECT_EQ(Head().KindWord, 2u);
  EXPECT_EQ(Head().CommandWord, HideCommand(PROGRAM_SETTING));
}

// BlueTooth's share of the AppCommandBlock, written as the launcher writes it.
void PostAppCommand(CommMapFile& map, std::uint32_t command) {
  // This only fills the mailbox. The program does not look at it until the caller sets its event.
  PostMailbox(map.AppCommandConfig, Launcher().MasterConfig, {MAILBOX_KIND_COMMAND, command});
}

class AppCommandTest : public ShellTest {
 public:
  void SetUp() override {
    ShellTest::SetUp();
    // StartShell creates the event by Title and finds the slot by Index, so both have to name the
    // same program.
    program_.Title = u"Bluetooth";
    program_.Index = PROGRAM_BLUETOOTH;
    program_.ModeCodes = BLUETOOTH_MODE_CODES;
    program_.TakesAppCommands = true;
  }
};

TEST_F(AppCommandTest, ACommandAloneIsHandedOverAndItsWakeHandlesNoFrame) {
  StartShell();
  PostAppCommand(Map(), APP_CMD_BT_SOURCE_LEFT_7);
  kernel::SetEvent(ProgramEvent());
  ASSERT_TRUE(Saw().WaitFor([](const Seen& s) { return !s.appCommands.empty(); }));
  // A frame handled by the same wake could be recorded after the command, so a zero read at once
  // would prove little.
  GiveThreadsAChance();
  EXPECT_EQ(Saw().Copy().appCommands, (std::vector<std::uint32_t>{APP_CMD_BT_SOURCE_LEFT_7}));
  EXPECT_EQ(Saw().Copy().frames, 0);
  EXPECT_EQ(ReadMailboxHead(Map().AppCommandConfig).KindWord, 2u);
}

TEST_F(AppCommandTest, ACommandAndAShowThatCameAsOneWakeAreBothTaken) {
  StartShell();
  // Two sets of the event before the program woke are one wake.
  PostAppCommand(Map(), APP_CMD_BT_OPTIONS_CHANGED);
  // The steps of Show are written out because the command and the show must both lie in shared
  // memory before the single SetEvent.
  PostModeNotice(PROGRAM_BLUETOOTH, 0x50, 0x10);
  PutFrame(0x50);
  PostSwitchNotice(PROGRAM_BLUETOOTH, 0x50);
  kernel::SetEvent(ProgramEvent());
  ASSERT_TRUE(Saw().WaitFor([](const Seen& s) { return s.frames == 1; })) << "the show waited for another frame";
  const Seen seen = Saw().Copy();
  EXPECT_EQ(seen.appCommands, (std::vector<std::uint32_t>{APP_CMD_BT_OPTIONS_CHANGED}));
  EXPECT_EQ(seen.shows, 1);
  EXPECT_TRUE(HasRedrawThread());
}

TEST_F(AppCommandTest, ACommandForMovixStaysPendingForIt) {
  StartShell();
  PostAppCommand(Map(), APP_CMD_AV_STOP);
  SendFrame(0x50);  // the frame is BlueTooth's ordinary frame
  // SendFrame waited until the wake was handled with the command already posted, so an empty list
  // means it was passed over, not that it was yet to be read.
  EXPECT_TRUE(Saw().Copy().appCommands.empty());
  EXPECT_EQ(ReadMailboxHead(Map().AppCommandConfig).KindWord, MAILBOX_KIND_COMMAND);
}

kernel::Handle extraEvent = kernel::kNoHandle;
// Fills the slots from the front and returns how many it used. The hook's index counts these slots
// alone, so objects[0] is reported as 0.
std::size_t OpenOneEvent(std::span<kernel::Handle> objects) {
  extraEvent = kernel::CreateEvent(u"NAV_SDCARD_INSERT", kernel::ResetMode::Auto, false);
  objects[0] = extraEvent;
  return 1;
}

TEST_F(ReceiveThreadTest, AFurtherWaitObjectWakesItsHookAndNoFrameIsHandled) {
  program_.Hooks.OpenWaitObjects = OpenOneEvent;
  StartShell();
  kernel::SetEvent(extraEvent);
  ASSERT_TRUE(Saw().WaitFor([](const Seen& s) { return !s.waitObjects.empty(); }));
  EXPECT_EQ(Saw().Copy().waitObjects, (std::vector<std::size_t>{0}));
  EXPECT_EQ(Saw().Copy().frames, 0);
  SendFrame(0x10);  // the program's event still comes first
}

TEST_F(ReceiveThreadTest, ADemoHideEndsItsPaintingUnderTheDrawingMutex) {
  program_.HasRedrawThread = false;
  program_.HidesUnderDrawingMutex = true;
  StartShell();
  Show(0x19);
  EXPECT_FALSE(HasRedrawThread()) << "Demo paints from its idle hook";
  const kernel::Handle drawing = G2D_CreateMutex();
  ASSERT_EQ(kernel::WaitForObject(drawing, 0), kernel::kWaitObject0);  // a paint of another program
  std::atomic<int> answered{-1};
  // Hide blocks until the program answers, and the answer needs the mutex this thread holds, so
  // calling it here would never return.
  std::thread launcher([&] { answered = Hide(); });
  // Once KindWord is 2 the hide has been taken, so the missing answer below comes from the held
  // mutex and not from a late wake.
  ASSERT_TRUE(PollUntil([&] { return Head().KindWord == 2; }));
  GiveThreadsAChance();
  EXPECT_EQ(answered.load(), -1) << "answered without the DrawingMutex";
  EXPECT_EQ(Saw().Copy().hides, 0);
  kernel::ReleaseMutex(drawing);
  launcher.join();
  EXPECT_EQ(answered.load(), 1);
  EXPECT_EQ(Saw().Copy().hides, 1);
  // Released right after the answer: free again for the next painter.
  ASSERT_TRUE(PollUntil([&] { return kernel::WaitForObject(drawing, 0) == kernel::kWaitObject0; }));
  // The poll that succeeded took the mutex itself, so it has to be given back.
  kernel::ReleaseMutex(drawing);
}

}  // namespace
}  // namespace shell_testing
