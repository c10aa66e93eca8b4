// The words the launcher writes into "CommMapFile", as the programs and the display library read
// them: the ControlBlock, the AppCommandBlock, the ModeNotice, the NoticeMagic.
#include <gtest/gtest.h>

#include <cstring>

#include "corvane/app_commands.h"
#include "corvane/mailboxes.h"
#include "corvane/tests/launcher_fixture.h"
#include "framework/control_block.h"
#include "platform/pixbase/front_registration.h"
#include "platform/pixbase/launcher_channel.h"

namespace corvane_testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Views a block as its raw bytes, padding included, so a comparison also catches a changed byte in
// a field that no test names. Fit only for plain data blocks.
template <typename T>
Bytes BytesOf(const T& block) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&block);
  return {bytes, bytes + sizeof block};
}

// The part of a config image behind its ControlBlock, which must be the first member for this
// offset to hold. The head is left out because a sent image carries its own command there while
// the rest must match the master copy.
Bytes AfterHead(const SystemConfig& config) {
  const Bytes bytes = BytesOf(config);
  return {bytes.begin() + sizeof(ControlBlock), bytes.end()};
}

// The head put into a mailbox before an operation. No expected command word equals 0xDEAD, so a
// mailbox that still shows it was not written.
constexpr ControlBlock kUntouched = {0, 0xDEAD};

class MailboxWordsTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    // From here on kernel time-outs pass only when a test advances the clock.
    kernel::TakeOverClock();
    // Each program gets an event of its own, not only the one addressed, so that waking the wrong
    // program shows too.
    for (const auto& [program, name] : kPrograms) MakeReady(program, name);
    SystemConfig& master = Launcher().MasterConfig;
    master.LanguageIndex = 4;
    master.FlagWord = SYSFLAG_BT_AUTO_RECONNECT | SYSFLAG_BT_HID_LINK;
    master.ColourIndex = 3;
  }

  // Runs a launcher operation on a thread of its own and moves the test clock on whenever it waits,
  // so that every time-out passes at once: no program answers here.
  static void RunWithNoAnswer(const std::function<void()>& operation) {
    // Counted before the thread starts: counted later, the launcher might already be blocked and
    // be part of the number, and the loop below would never move the clock.
    const std::uint32_t before = kernel::BlockedThreadCount();
    std::atomic<bool> done{false};
    std::thread launcher([&] {
      operation();
      done = true;
    });
    // An operation may wait more than once, so the clock is moved at each blocked moment until the
    // operation has returned. While the launcher thread is running, this one only yields.
    while (!done) {
      if (kernel::BlockedThreadCount() > before) {
        kernel::AdvanceClock(HIDE_ANSWER_TIMEOUT_MS);
      } else {
        std::this_thread::yield();
      }
    }
    launcher.join();
  }

  // The programs whose event was set, consuming the settings.
  std::vector<ProgramIndex> ProgramsWoken() {
    // Polls with a zero time-out. The events reset themselves when a wait succeeds, so each call
    // starts the next case with none set. The result is in the order of kPrograms.
    std::vector<ProgramIndex> woken;
    for (const auto& [program, name] : kPrograms) {
      if (kernel::WaitForObject(SlotOf(program)->Event, 0) == kernel::kWaitObject0) woken.push_back(program);
    }
    return woken;
  }

  static constexpr std::pair<ProgramIndex, std::u16string_view> kPrograms[] = {
      {PROGRAM_SETTING, u"Setting"}, {PROGRAM_TUNER, u"Tuner"}, {PROGRAM_BLUETOOTH, u"Bluetooth"},
      {PROGRAM_MOVIX, u"Movix"},     {PROGRAM_DEMO, u"Demo"},
  };
};

// One launcher operation and the complete trace it must leave: which mailbox, which head, which
// flag word and which event.
struct WordCase {
  const char* name;
  std::function<void()> operation;
  bool appCommandBlock;  // +0xA00, else the ControlBlock at +0x800
  ControlBlock head;
  std::uint32_t flagWordSent;  // the flag word of the image written with the head
  ProgramIndex woken;          // the program whose event is set, or none
};

TEST_F(MailboxWordsTest, EachCommandWritesItsHeadWithTheMasterImage) {
  constexpr std::uint32_t kMasterFlags = SYSFLAG_BT_AUTO_RECONNECT | SYSFLAG_BT_HID_LINK;
  // Bits 8 to 15 of a command word hold the program, the low byte its argument. Hiding Tuner (2)
  // gives 0xFFA50200, and showing screen 0xE1 of Movix (4) gives 0x4E1. A channel keeps just its
  // low byte, so 0x101 is sent as 1. Show notices set no program's event.
  const WordCase cases[] = {
      {"hide Setting", [] { SendHideToApp(1); }, false, {3, 0xFFA50100}, kMasterFlags, PROGRAM_SETTING},
      {"hide Tuner", [] { SendHideToApp(2); }, false, {3, 0xFFA50200}, kMasterFlags, PROGRAM_TUNER},
      {"hide BlueTooth", [] { SendHideToApp(3); }, false, {3, 0xFFA50300}, kMasterFlags, PROGRAM_BLUETOOTH},
      {"hide Movix", [] { SendHideToApp(4); }, false, {3, 0xFFA50400}, kMasterFlags, PROGRAM_MOVIX},
      {"hide Demo", [] { SendHideToApp(6); }, false, {3, 0xFFA50600}, kMasterFlags, PROGRAM_DEMO},
      {"show Setting 0x10", [] { PostSwitchNotice(PROGRAM_SETTING, 0x10); }, false, {0x73, 0x110}, kMasterFlags,
       PROGRAM_NONE},
      {"show Tuner 0x20", [] { PostSwitchNotice(PROGRAM_TUNER, 0x20); }, false, {0x73, 0x220}, kMasterFlags,
       PROGRAM_NONE},
      {"show Movix 0xE1", [] { PostSwitchNotice(PROGRAM_MOVIX, 0xE1); }, false, {0x73, 0x4E1}, kMasterFlags,
       PROGRAM_NONE},
      {"show Demo 0x19", [] { PostSwitchNotice(PROGRAM_DEMO, 0x19); }, false, {0x73, 0x619}, kMasterFlags,
       PROGRAM_NONE},
      {"BlueTooth: source type left 7", [] { SendBtCommand(APP_CMD_BT_SOURCE_LEFT_7, kMasterFlags); }, true,
       {3, 0xFFA60300}, kMasterFlags, PROGRAM_BLUETOOTH},
      {"BlueTooth: option changed", [] { SendBtCommand(APP_CMD_BT_OPTION_CHANGED, kMasterFlags); }, true,
       {3, 0xFFA70300}, kMasterFlags, PROGRAM_BLUETOOTH},
      {"BlueTooth: options changed", [] { SendBtCommand(APP_CMD_BT_OPTIONS_CHANGED, kMasterFlags); }, true,
       {3, 0xFFA80300}, kMasterFlags, PROGRAM_BLUETOOTH},
      {"BlueTooth: factory reset", [] { SendBtCommand(APP_CMD_BT_FLAGS_REFRESHED, kMasterFlags | 0x80); }, true,
       {3, 0xFFA90300}, kMasterFlags | 0x80, PROGRAM_BLUETOOTH},
      {"Movix: stop", [] { SendAvStop(); }, true, {3, 0xFFA60400}, kMasterFlags, PROGRAM_MOVIX},
      {"Movix: channel 0", [] { SendAvChannel(0); }, true, {3, 0xFFA70400}, kMasterFlags, PROGRAM_MOVIX},
      {"Movix: channel 1", [] { SendAvChannel(1); }, true, {3, 0xFFA70401}, kMasterFlags, PROGRAM_MOVIX},
      {"Movix: channel of a wider number", [] { SendAvChannel(0x101); }, true, {3, 0xFFA70401}, kMasterFlags,
       PROGRAM_MOVIX},
      {"Movix: video request", [] { SendAvVideoRequest(); }, true, {3, 0xFFA80401}, kMasterFlags, PROGRAM_MOVIX},
  };
  for (const WordCase& c : cases) {
    // Both mailboxes are reset for each case, so neither the image nor the head of the case before
    // can satisfy the checks.
    PostMailbox(Map().PublishedConfig, SystemConfig{}, kUntouched);
    PostMailbox(Map().AppCommandConfig, SystemConfig{}, kUntouched);
    // Copied before the operation runs: it is the source of the expected image and the proof that
    // the master copy did not change.
    const SystemConfig master = Launcher().MasterConfig;

    RunWithNoAnswer(c.operation);

    const SystemConfig& written = c.appCommandBlock ? Map().AppCommandConfig : Map().PublishedConfig;
    const SystemConfig& other = c.appCommandBlock ? Map().PublishedConfig : Map().AppCommandConfig;
    EXPECT_EQ(written.Head.KindWord, c.head.KindWord) << c.name;
    EXPECT_EQ(written.Head.CommandWord, c.head.CommandWord) << c.name;
    SystemConfig expected = master;
    // Differs from the master's flag word just in the factory reset case, where 0x80 is added to
    // the sent image and must not reach the master copy.
    expected.FlagWord = c.flagWordSent;
    EXPECT_EQ(AfterHead(written), AfterHead(expected)) << c.name;
    EXPECT_EQ(other.Head.CommandWord, kUntouched.CommandWord) << c.name << ": the other mailbox";
    EXPECT_EQ(BytesOf(Launcher().MasterConfig), BytesOf(master)) << c.name << ": the master copy is unchanged";
    // The list must match exactly, so an additional program woken fails as well. PROGRAM_NONE has
    // to be zero to select the empty list.
    EXPECT_EQ(ProgramsWoken(), c.woken ? std::vector{c.woken} : std::vector<ProgramIndex>{}) << c.name;
  }
}

TEST_F(MailboxWordsTest, HideOfNoProgramSendsNothing) {
  SlotOf(PROGRAM_DEMO)->Event = kernel::kNoHandle;  // Demo not started yet
  // 0, 5, 7 and 0xFF stand for no program that can be hidden; 6 is Demo, whose slot has just lost
  // its event.
  for (const unsigned program : {0u, 5u, 0xFFu, 7u, 6u}) {
    PostMailbox(Map().PublishedConfig, SystemConfig{}, kUntouched);
    // Set beforehand, so that a reset or a wait that consumes it would show in the check below.
    kernel::SetEvent(Launcher().SyncEvent);
    Call hide([&] { EXPECT_EQ(SendHideToApp(program), 0) << program; });
    // Bounded by real time, because nothing advances the kernel clock in this test.
    ASSERT_TRUE(hide.Returned()) << program << ": it waited";
    EXPECT_EQ(Map().PublishedConfig.Head.CommandWord, kUntouched.CommandWord) << program;
    EXPECT_EQ(kernel::WaitForObject(Launcher().SyncEvent, 0), kernel::kWaitObject0)
        << program << ": the SyncEvent is not touched";
    EXPECT_TRUE(ProgramsWoken().empty()) << program;
  }
  EXPECT_TRUE(DebugLines().empty());
}

TEST_F(MailboxWordsTest, HideTakenByItsProgramReadsKind2) {
  // The hide times out unanswered, yet its block stays in the mailbox for the program to take.
  // Taking it turns kind 3 into 2 and leaves the command word as it was.
  RunWithNoAnswer([] { SendHideToApp(PROGRAM_TUNER); });
  EXPECT_EQ(TakeControlBlock(Map(), PROGRAM_TUNER, nullptr), 1);
  EXPECT_EQ(Map().PublishedConfig.Head.KindWord, 2u);
  EXPECT_EQ(Map().PublishedConfig.Head.CommandWord, 0xFFA50200u);
}

TEST_F(MailboxWordsTest, ModeNoticeIsWhatTheDisplayLibraryReports) {
  // The application id is the skin index in the high byte and the new code in the low byte: skin 6
  // with code 0xFE gives 0x6FE, and skin 0 leaves 0x019.
  const struct {
    std::uint8_t skin;
    ModeCode now;
    ModeCode previous;
    std::uint16_t appId;
  } cases[] = {
      {1, 0x10, 0x20, 0x110},
      {2, 0x20, 0xFF, 0x220},
      {6, 0xFE, 0x20, 0x6FE},  // navigation: skin index 6
      {0, 0x19, 0x10, 0x019},  // Demo has no skin
      {4, 0xE4, 0xE0, 0x4E4},
  };
  for (const auto& c : cases) {
    // Fills the notice and four bytes behind it with a marker, so that both a notice byte left
    // unwritten and a write past its end are seen.
    std::memset(reinterpret_cast<std::uint8_t*>(&Map()) + MODE_NOTICE_OFFSET, 0xEE, MODE_NOTICE_BYTES + 4);
    PostModeNotice(c.skin, c.now, c.previous);
    // Three bytes carry values; the remaining 129 must have been cleared to zero.
    Bytes expected(MODE_NOTICE_BYTES, 0);
    expected[0] = c.now;
    expected[1] = c.skin;
    expected[2] = c.previous;
    EXPECT_EQ(BytesOf(Map().Notice), expected) << std::hex << c.appId;
    EXPECT_EQ(Map().Unused3[0], 0xEE) << "nothing past the 132 bytes";
    EXPECT_EQ(DD_GetRegisterAppId(), c.appId);
    EXPECT_EQ(DD_GetRegisterLastMode(), c.previous);
  }
}

TEST_F(MailboxWordsTest, NoticeMagicTellsWhatTheDisplayLibraryWrote) {
  LauncherCommand command{};
  // The high byte is the group and the low byte the number, so 0x0102 reads as group 1, Setting,
  // and number 2.
  command.Code = 0x0102;
  command.Param0 = 1;
  ASSERT_EQ(DD_AppSendToCRV(&command), 1);
  EXPECT_EQ(Map().Magic, NOTICE_COMMAND_WAITS);
  EXPECT_EQ(Map().Command.Group(), PROGRAM_SETTING);
  EXPECT_EQ(Map().Command.Number(), 2);
  EXPECT_EQ(Map().Command.Param0, 1);

  // Colour 5 differs from the master's 3, so the fetch below can return it only from what was
  // saved. Saving replaces the magic of the waiting command, which is why that one is checked
  // first.
  SystemConfig changed = Launcher().MasterConfig;
  changed.ColourIndex = 5;
  ASSERT_EQ(DD_SaveSystemConfig(&changed, sizeof changed), 1);
  EXPECT_EQ(Map().Magic, NOTICE_CONFIG_SAVED);
  SystemConfig fetched{};
  ASSERT_EQ(DD_GetSystemConfig(&fetched), 1);
  EXPECT_EQ(fetched.ColourIndex, 5u);
}

}  // namespace
}  // namespace corvane_testing
