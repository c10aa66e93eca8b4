// BlueTooth's frame in the shell on the driven unit clock: the shows and their entry into the main
// screen, the window thread's frame poll on new records, and the version report.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "bluetooth/module/module_port.h"
#include "bluetooth/tests/bt_shell_fixture.h"
#include "platform/kernel/frame_counter.h"

namespace bluetooth::testing {
namespace {

using shell_testing::Saw;
using shell_testing::Seen;

std::size_t TimesFired(const Seen& seen, std::uint32_t id) {
  return static_cast<std::size_t>(std::count(seen.timers.begin(), seen.timers.end(), id));
}

TEST_F(BtShellTest, AShowOf51EntersAfterTimer24AndWithAnUpgradePendingNoShowArmsIt) {
  module_.SetSilent(true);
  StartShell();
  Show(0x51);
  kernel::AdvanceClock(300);
  ASSERT_TRUE(Saw().WaitFor([](const Seen& s) { return TimesFired(s, TIMER_ENTER_MAIN) == 1; })) << "timer 24 after 300 ms";
  // 0x50 enters at once; with the upgrade pending neither show enters.
  Show(0x50);
  Launcher().MasterConfig.FlagWord |= SYSFLAG_BT_UPGRADE_PENDING;  // the show's copy of the configuration
  Show(0x51);
  Show(0x50);
  // Timer 33 ("so" every 2 s since the start) is due last: a timer 24 armed by these shows would
  // have fired before it.
  kernel::AdvanceClock(2000);
  ASSERT_TRUE(Saw().WaitFor([](const Seen& s) { return TimesFired(s, TIMER_START_HANDSHAKE) >= 1; }));
  EXPECT_EQ(TimesFired(Saw().Copy(), TIMER_ENTER_MAIN), 1u);
}

TEST_F(BtShellTest, APaintOfTheMainScreenSettlesTheViewOfAMusicSearchAndShowsThePairedList) {
  module_.SetSilent(true);
  BtState& bt = Bt();
  bt.Links.PairedCount = 0x103;
  // The phone view's link is up with a list shown, so the entry does not ask for the list again.
  bt.Status.HfState = 1;
  bt.Links.PairedListShown = 7;
  bt.MusicSearchStarted = 1;
  bt.MusicIdleTimerStarted = 1;
  StartShell();
  Show(0x50);
  ASSERT_TRUE(PollUntil([&] { return bt.MusicSearchStarted == 0; })) << "no paint of screen 4";
  EXPECT_EQ(bt.Links.PairedListShown, 3u) << "the low byte of the count";
  EXPECT_EQ(bt.MainView, MusicView);
  EXPECT_EQ(bt.MusicIdleTimerStarted, 0u);
  EXPECT_EQ(bt.MusicLinkState, 2) << "the music view shows the paired list";
  EXPECT_EQ(bt.Status.HfState, 1);
}

TEST_F(BtShellTest, ThePollResetsThePairingsOnceAndClosesTheLinksOnce) {
  module_.SetSilent(true);
  const std::filesystem::path nand = std::filesystem::path(unit_.root()) / "NandStore";
  std::filesystem::create_directories(nand / "VRN" / "Skin");
  std::ofstream(nand / "OPP_Upgrade.dfu") << "image";
  std::ofstream(nand / "VRN" / "Skin" / "BT_FavorData.dat") << std::string(400, '\0');
  StartShell();
  // A record of Setting's ModeCode 0x13 with byte 0x40 bit 0: the microcontroller's pairing reset.
  std::vector<std::uint8_t> payload(0x43 - 1, 0);
  payload[0x40 - 2] = 0x01;
  PutFrame(0x13, payload);
  for (int step = 0; step < 2; ++step) {
    const int polls = Polls().load();
    ASSERT_TRUE(kernel::StepFrameCounter());
    AwaitPoll(polls);
  }
  EXPECT_FALSE(std::filesystem::exists(nand / "OPP_Upgrade.dfu"));
  // The launcher's reset after it does nothing more: one reset per run.
  SystemConfig image{};
  image.FlagWord = SYSFLAG_BT_RESET_PAIRINGS;
  OnAppCommand(APP_CMD_BT_FLAGS_REFRESHED, image);
  EXPECT_TRUE(std::filesystem::exists(nand / "VRN" / "Skin" / "BT_FavorData.dat"));
  // Byte 0x1E bit 3 closes the links that are up, once.
  Bt().Status.HfState = 1;
  Bt().MusicLinkState = 1;
  Bt().HidLinkUp = 1;
  payload.assign(0x43 - 1, 0);
  payload[0x1E - 2] = 0x08;
  PutFrame(0x10, payload);
  for (int step = 0; step < 2; ++step) {
    const int polls = Polls().load();
    ASSERT_TRUE(kernel::StepFrameCounter());
    AwaitPoll(polls);
  }
  // A last line from here: every line the polls wrote came before it.
  SendModuleCommand("zz\r\n");
  const std::vector<std::string> expected = {"so", "deFFFFFFFFFFFF", "h#\x01naoff", "hc0", "fc0", "mc0", "zz"};
  ASSERT_TRUE(PollUntil([&] { return module_.ReceivedLines().size() >= expected.size(); }))
      << ::testing::PrintToString(module_.ReceivedLines());
  EXPECT_EQ(module_.ReceivedLines(), expected);
}

TEST_F(BtShellTest, TheCallKeysMoveTheAudioOncePerGuardAndHangUpAndAnswerOnEveryFrame) {
  module_.SetSilent(true);
  StartShell();
  BtState& bt = Bt();
  bt.Status.HfState = 1;
  bt.Status.CallState = CallActive;
  const auto keys = [](std::uint8_t bits) {
    McuStateRecord frame{};
    frame.LengthMinusOne = 0x43;
    frame.ModeCode = 0x50;
    frame[0x42] = bits;
    return frame;
  };
  // Bit 2 held: the audio to the phone once, then nothing while the 1.2 s guard runs.
  OnFrame(keys(0x04));
  OnFrame(keys(0x04));
  bt.Status.CallState = CallOnPhone;
  kernel::AdvanceClock(1200);  // timer 21 clears the guard
  ASSERT_TRUE(Saw().WaitFor([](const Seen& s) { return TimesFired(s, TIMER_CALL_KEY) >= 1; }));
  OnFrame(keys(0x00));  // bit 2 let go with the audio on the phone: back to the unit
  // Hang up (bit 0) with a call up; then answer (bit 1) only while a call comes in.
  OnFrame(keys(0x01));
  EXPECT_EQ(bt.Status.CallState, CallEnded);
  EXPECT_EQ(bt.HangupNoticeArmed, 1u);
  OnFrame(keys(0x02));
  bt.Status.CallState = CallIncoming;
  OnFrame(keys(0x02));
  OnFrame(keys(0x02));
  SendModuleCommand("zz\r\n");
  const std::vector<std::string> lines = {"so", "ft", "ft", "fh", "fa", "fa", "zz"};
  ASSERT_TRUE(PollUntil([&] { return module_.ReceivedLines().size() >= lines.size(); }))
      << ::testing::PrintToString(module_.ReceivedLines());
  EXPECT_EQ(module_.ReceivedLines(), lines);
  ASSERT_TRUE(mcu_.WaitForCommands(5, shell_testing::kMustHappenMs));
  std::vector<std::vector<std::uint8_t>> sent;
  for (const auto& command : mcu_.Commands()) sent.push_back(command.bytes);
  const std::vector<std::vector<std::uint8_t>> expected = {{0x20, 0x03}, {0x20, 0x04}, {0x20, 0x02}, {0x20, 0x01}, {0x20, 0x01}};
  EXPECT_EQ(std::vector<std::vector<std::uint8_t>>(sent.end() - 5, sent.end()), expected);
}

TEST_F(BtShellTest, TheVersionReportGoesToTheLauncherAndTheForwardedOptionToTheMicrocontroller) {
  module_.SetSilent(true);
  StartShell();
  const std::u16string version = u"QLM604V1.0";
  std::copy(version.begin(), version.end(), Bt().ModuleVersion);
  for (const std::uint8_t option : {1, 0}) {
    SystemConfig image{};
    image.FlagWord = option ? SYSFLAG_BT_FORWARDED_OPTION : 0;
    const std::size_t before = mcu_.Commands().size();
    OnAppCommand(APP_CMD_BT_OPTION_CHANGED, image);
    ASSERT_TRUE(mcu_.WaitForCommands(before + 1, shell_testing::kMustHappenMs));
    EXPECT_EQ(mcu_.Commands()[before].bytes, (std::vector<std::uint8_t>{0x08, 0x19, 0, 0, 0, 0, option}));
    const LauncherCommand& report = Map().Command;
    EXPECT_EQ(report.Code, 0x304u);
    const std::u16string expected = version + u"-A02";
    EXPECT_EQ(report.Param0, expected.size() * 2);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(report.Data), expected.size()), expected);
  }
}

}  // namespace
}  // namespace bluetooth::testing
