// The rules of the launcher's frame branch on a unit with the microcontroller simulator: the ModeCode
// rewrites, the video channel, the upgrade override, the display level, the LCD and SPI switching,
// the audio/video stop, the status frame, the navigation notices and the calibration cancel.
#include "corvane/tests/launcher_wake_fixture.h"
#include "platform/kernel/wait.h"
#include "platform/win/tests/win_test_unit.h"

namespace corvane_testing {
namespace {

class FrameRulesTest : public LauncherWakeTest {};

constexpr std::size_t kSourceType = MCU_BYTE_SOURCE_TYPE;
constexpr std::size_t kParameter = MCU_BYTE_MODE_PARAMETER;

// Sends 0x12 with different source types and checks the rewritten code, the command and the
// program in front. Types 4 and 5 give 0xE1, and type 4 with bit 7 of byte 9 gives 0xE4; with
// requests enabled the code stays 0x12 and a video request goes out instead.
TEST_F(FrameRulesTest, TheMediaCodeOfAVideoSourceBecomesAVideoScreenOrAVideoRequest) {
  struct Case {
    const char* name;
    bool videoRequests;  // LauncherCommand 0x401 enabled them
    FrameBytes bytes;
    ModeCode screen;        // [1] afterwards
    std::uint8_t byte2;     // [2] afterwards
    std::uint8_t byte40;    // [0x40] afterwards
    std::uint32_t command;  // the last AppCommandBlock command
    std::uint32_t current;  // the program in front
  };
  const Case cases[] = {
      {"type 4: video channel 1", false, {{kSourceType, 4}, {kParameter, 0x14}}, 0xE1, 0, 1, AvChannelCommand(1),
       PROGRAM_MOVIX},
      {"type 5: parameter 2", false, {{kSourceType, 5}, {kParameter, 0x14}}, 0xE1, 0, 2, AvChannelCommand(1),
       PROGRAM_MOVIX},
      {"byte 9 bit 7: by source", false, {{kSourceType, 4}, {kParameter, 0x14}, {9, 0x80}}, 0xE4, 0x80, 0x14,
       AvChannelCommand(1), PROGRAM_MOVIX},
      {"requests enabled", true, {{kSourceType, 4}, {kParameter, 0x14}}, 0x12, 0, 0x14, APP_CMD_AV_VIDEO_REQUEST,
       PROGRAM_TUNER},
      {"not a video source", false, {{kSourceType, 1}, {kParameter, 0x14}}, 0x12, 0, 0x14, 0, PROGRAM_TUNER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh state for each case keeps the channel, source type and front program of the case
    // before from deciding this one.
    Launcher().State = LauncherState{};
    Launcher().State.VideoRequestsEnabled = c.videoRequests ? 1 : 0;
    Launcher().State.AvStopped = 1;  // the stop on a code that stays 0x12 is another rule's
    ClearAppCommand();
    Frame(0x12, c.bytes);
    EXPECT_EQ(Map().McuState[1], c.screen);
    EXPECT_EQ(Map().McuState[2], c.byte2);
    EXPECT_EQ(Map().McuState[kParameter], c.byte40);
    EXPECT_EQ(AppCommandWord(), c.command);
    EXPECT_EQ(Launcher().State.CurrentProgram.load(), c.current);
    EXPECT_EQ(Map().Notice.NewModeCode, c.screen) << "the ModeNotice names the rewritten code";
  }
}

// 0xE4 brings Movix to the front for each type in the table, but only 1, 4, 6, 9 and 11 choose a
// channel. The stored channel and the one in the command can differ: type 6 stores 3 and sends
// AvChannelCommand(1). Types 0, 7 and 13 leave NONE_YET and send nothing.
TEST_F(FrameRulesTest, ByteSourceTypeChoosesTheVideoChannelOfModeCodeE4) {
  struct Case {
    std::uint8_t sourceType;
    std::uint32_t channel;      // m_dwChannel afterwards
    std::uint32_t command;      // AppCommandBlock; 0 none
  };
  const Case cases[] = {
      {1, 0, AvChannelCommand(0)}, {4, 1, AvChannelCommand(1)}, {6, 3, AvChannelCommand(1)},
      {9, 4, AvChannelCommand(1)}, {11, 5, AvChannelCommand(0)}, {7, NONE_YET, 0},
      {0, NONE_YET, 0},            {13, NONE_YET, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "source type " << int{c.sourceType});
    Launcher().State = LauncherState{};
    ClearAppCommand();
    Frame(0xE4, {{kSourceType, c.sourceType}});
    EXPECT_EQ(Launcher().State.m_dwChannel.load(), c.channel);
    EXPECT_EQ(AppCommandWord(), c.command);
    EXPECT_EQ(Launcher().State.CurrentProgram.load(), PROGRAM_MOVIX);
  }
  EXPECT_FALSE(LogLinesWith("[Corvane] VOL MODE VIDEO REQUST.mode=4 m_dwChannel=255").empty());
}

// Follows the parameter through 1, 1 and 2: the repeat must not publish a show command, the change
// to 2 must, although Movix is in front already.
TEST_F(FrameRulesTest, AChannelChosenAnewOnE1WhileMovixIsInFrontShowsMovixAgain) {
  Frame(0x20);
  Frame(0xE1, {{kParameter, 1}});
  ASSERT_EQ(Launcher().State.CurrentProgram.load(), PROGRAM_MOVIX);
  ASSERT_EQ(Launcher().State.PreviousProgram.load(), PROGRAM_TUNER);
  Map().PublishedConfig.Head = {};
  Frame(0xE1, {{kParameter, 1}});  // the same channel: Movix only reads the frame
  EXPECT_EQ(Map().PublishedConfig.Head.CommandWord, 0u);
  Frame(0xE1, {{kParameter, 2}});
  EXPECT_EQ(AppCommandWord(), AvChannelCommand(1));
  EXPECT_EQ(Map().PublishedConfig.Head.CommandWord, ShowCommand(PROGRAM_MOVIX, 0xE1)) << "a new show";
  EXPECT_EQ(Launcher().State.CurrentProgram.load(), PROGRAM_MOVIX);
  // The new show must not count as a program change: BringProgramToFront would turn the pair
  // {Movix, Tuner} into {Movix, Movix}, and Tuner would be lost as the previous program.
  EXPECT_EQ(Launcher().State.PreviousProgram.load(), PROGRAM_TUNER);
}

// With the override on, 0xA1 and 0x50 with parameter 4 keep their screens, while 0x50 with
// parameter 3 becomes 0xFD just as 0x10 does. The status code 0x13 is rewritten as well, so here
// it ends as a screen.
TEST_F(FrameRulesTest, TheUpgradeOverrideSendsEveryScreenButTheUpgradeScreensToTheUpgradeMenu) {
  struct Case {
    ModeCode code;
    FrameBytes bytes;
    ModeCode screen;
  };
  const Case cases[] = {
      {0x10, {}, 0xFD}, {0xA1, {}, 0xA1}, {0x50, {{kParameter, 4}}, 0x50}, {0x50, {{kParameter, 3}}, 0xFD},
      {0x13, {}, 0xFD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ModeCode 0x" << std::hex << int{c.code});
    Launcher().State = LauncherState{};
    Launcher().State.UpgradeOverride = 1;
    Frame(c.code, c.bytes);
    EXPECT_EQ(Map().McuState[1], c.screen);
    EXPECT_EQ(Launcher().State.PreviousModeCode.load(), c.screen);
  }
  EXPECT_EQ(Launcher().State.CurrentProgram.load(), PROGRAM_TUNER) << "0xFD is Tuner's";
}

// The steps share one launcher state, so their order matters: most expectations depend on the
// level left by an earlier step. 0x53 takes 1 from byte 8 and ignores the 7 at 0x1B; 0x17 with
// parameter 0 then sends 1 although 1 was the last level sent.
TEST_F(FrameRulesTest, TheLevelNibbleSetsTheDisplayLevelWhenItChangesAndOnTheFirstFrame) {
  struct Step {
    ModeCode code;
    FrameBytes bytes;
    std::vector<std::uint32_t> newEscapes;
  };
  const Step steps[] = {
      {0x20, {{0x1B, 0x03}}, {3}},         // the first frame: although the level is 3 already
      {0x20, {{0x1B, 0x03}}, {}},          // unchanged
      {0x20, {{0x1B, 0xF2}}, {2}},         // the high nibble is not looked at
      {0x20, {{0x1B, 0x37}}, {3}},         // above 3: limited to 3 ...
      {0x20, {{0x1B, 0x37}}, {3}},         // ... and compared before the limit, so again
      {0x53, {{0x08, 0x01}, {0x1B, 0x07}}, {1}},  // BlueTooth's screens carry it at byte 8
      {0x13, {{0x1B, 0x02}}, {}},          // a status frame has no level
      {0x17, {{kParameter, 0}}, {1}},      // the level code: 0 becomes 1
      {0x17, {{kParameter, 9}}, {3}},      // above 3 becomes 3
  };
  std::size_t before = LevelEscapes().size();
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "ModeCode 0x" << std::hex << int{step.code});
    Frame(step.code, step.bytes);
    const std::vector<std::uint32_t> levels = LevelEscapes();
    // Only the escapes added by this step are compared, as an exact list, so an extra one fails as
    // much as a missing one.
    EXPECT_EQ(std::vector<std::uint32_t>(levels.begin() + static_cast<std::ptrdiff_t>(before), levels.end()),
              step.newEscapes);
    before = levels.size();
  }
  EXPECT_EQ(Master().DisplayLevel, 3u);
}

// Bit 3 of the LCD byte switches with 0 and bit 4 with 1, each on going from clear to set. From
// 0x08 to 0x18 only bit 4 is new, so one call with 1 is made; 0x00 makes none, but lets the
// following 0x10 count as new again.
TEST_F(FrameRulesTest, TheLcdBitsSwitchTheVideoOnlyWhenTheyBecomeSet) {
  struct Step {
    ModeCode code;
    std::uint8_t lcd;  // byte 0x17
    std::vector<std::uint32_t> switches;  // LcdVidOnOff calls made by this frame
  };
  const Step steps[] = {
      {0x20, 0x08, {0}},  {0x20, 0x08, {}},   {0x20, 0x18, {1}}, {0x20, 0x00, {}},
      {0x20, 0x10, {1}},  {0x16, 0x08, {}},   // 0x16 has no display rules
  };
  std::size_t before = DisplayCallsOf(pixbase::DisplayCallKind::LcdVideo).size();
  for (const Step& step : steps) {
    Frame(step.code, {{MCU_BYTE_LCD_BITS, step.lcd}});
    const auto calls = DisplayCallsOf(pixbase::DisplayCallKind::LcdVideo);
    std::vector<std::uint32_t> made;
    for (std::size_t i = before; i < calls.size(); ++i) made.push_back(calls[i].first);
    EXPECT_EQ(made, step.switches) << "LCD byte 0x" << std::hex << int{step.lcd};
    before = calls.size();
  }
}

// A restart needs a changed parameter below 4 or a stopped transfer. Parameters 1, 1, 5, 3 give
// two restarts: one at the first 1 and one at the 3.
TEST_F(FrameRulesTest, TheMediaCodeRestartsTheSpiTransferWhenItIsStoppedOrItsParameterChanges) {
  const auto restarts = [this] { return LogLinesWith("HSP1: SPI_IOCTL_SDMA_RX").size(); };
  const std::size_t atStart = restarts();
  Frame(0x12, {{kParameter, 1}});
  EXPECT_EQ(restarts(), atStart + 1);
  Frame(0x12, {{kParameter, 1}});
  EXPECT_EQ(restarts(), atStart + 1) << "running with the same parameter";
  Frame(0x12, {{kParameter, 5}});
  EXPECT_EQ(restarts(), atStart + 1) << "a parameter of 4 or more does not restart";
  Frame(0x12, {{kParameter, 3}});
  EXPECT_EQ(restarts(), atStart + 2);
  // Without this stop the next frame would only repeat parameter 3 and restart nothing, so the
  // third restart shows that a stopped transfer is enough.
  Frame(0x20, {{MCU_BYTE_SPI_REARM, 0x04}});  // bit 2 with parameter 3: stopped
  Frame(0x12, {{kParameter, 3}});
  EXPECT_EQ(restarts(), atStart + 3);
}

// Counts overlay closes over a run of screens. The first 0x20 closes once, the 0x10 after it adds
// none, and 0xE0 selects a channel. 0x13 and 0x17 do not count as leaving the video, so the second
// close comes only at the last 0x10.
TEST_F(FrameRulesTest, LeavingTheVideoScreensStopsTheAudioVideoLayerOnce) {
  const auto closes = [] { return pixbase::ReadDisplayState().osdCloses; };
  const std::uint32_t atStart = closes();
  struct Step {
    ModeCode code;
    std::uint32_t closes;  // since the start
    std::uint32_t command;
  };
  const Step steps[] = {
      {0x20, 1, APP_CMD_AV_STOP}, {0x10, 1, 0}, {0xE0, 1, AvChannelCommand(0)}, {0x13, 1, 0},
      {0x17, 1, 0},               {0x10, 2, APP_CMD_AV_STOP},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "ModeCode 0x" << std::hex << int{step.code});
    ClearAppCommand();
    Frame(step.code);
    EXPECT_EQ(closes() - atStart, step.closes);
    // ApplyStatusFlags sends APP_CMD_BT_FLAGS_REFRESHED on 0x13, which would stand in the command
    // word in place of the table's 0.
    if (step.code != 0x13) {
      EXPECT_EQ(AppCommandWord(), step.command);
    }
  }
}

TEST_F(FrameRulesTest, AStatusFrameBetweenTwoScreensSwitchesNothingAndRefreshesBlueToothsFlags) {
  Frame(0x20);
  const ModeNotice notice = Map().Notice;
  Map().PublishedConfig.Head = {};
  // 0x03 sets bits 0 and 1 of the parameter and 0x20 is bit 5 of the option byte, so each of the
  // three flags gets its bit.
  Frame(0x13, {{kParameter, 0x03}, {MCU_BYTE_STATUS_OPTION, 0x20}});
  EXPECT_EQ(std::memcmp(&Map().Notice, &notice, sizeof notice), 0) << "no ModeNotice";
  EXPECT_EQ(Map().PublishedConfig.Head.CommandWord, 0u) << "no switch";
  EXPECT_EQ(AppCommandWord(), APP_CMD_BT_FLAGS_REFRESHED);
  const std::uint32_t flags = SYSFLAG_BT_RESET_PAIRINGS | SYSFLAG_GPS_AUTO_START | SYSFLAG_BT_FORWARDED_OPTION;
  EXPECT_EQ(Map().AppCommandConfig.FlagWord & flags, flags);
  EXPECT_EQ(Master().FlagWord & flags, flags);
  EXPECT_EQ(Map().PublishedConfig.FlagWord & flags, flags) << "published at once: a program's save keeps them";
  // With both bytes zero the three flags are cleared, and the changed flag word is published
  // again.
  Frame(0x13, {});
  EXPECT_EQ(Master().FlagWord & flags, 0u);
  EXPECT_EQ(Map().PublishedConfig.FlagWord & flags, 0u);
  Frame(0x20);
  EXPECT_EQ(Map().PublishedConfig.Head.CommandWord, 0u) << "Tuner stays in front";
  EXPECT_EQ(Launcher().State.CurrentProgram.load(), PROGRAM_TUNER);
}

// The command needs 7 on one frame and another type on the next; a repeated 7 sends nothing.
TEST_F(FrameRulesTest, TheSourceTypeLeavingBluetoothMusicIsToldToBlueTooth) {
  Frame(0x20, {{kSourceType, 7}});
  ClearAppCommand();
  Frame(0x20, {{kSourceType, 7}});
  EXPECT_EQ(AppCommandWord(), 0u);
  Frame(0x20, {{kSourceType, 1}});
  EXPECT_EQ(AppCommandWord(), APP_CMD_BT_SOURCE_LEFT_7);
}

TEST_F(FrameRulesTest, TheUpgradeQueryGoesOnceOnAStatusFrameWhileALauncherStartedNavigationRuns) {
  ForgetMcuCommands();
  Master().FlagWord |= SYSFLAG_UPGRADE_REQUEST;
  // Parameter 0x02 has bit 1 set, so ApplyNaviStartedRule does not clear the flag on the frames
  // that use it. This first frame stops at the missing flag before the pending mark is taken,
  // which leaves the query for a later one.
  Frame(0x13, {{kParameter, 0x02}});
  EXPECT_TRUE(McuCommandsNow().empty()) << "no navigation started by the launcher";
  Master().FlagWord |= SYSFLAG_NAVI_STARTED;
  Frame(0x13, {{kParameter, 0x02}});
  Frame(0x13, {{kParameter, 0x02}});
  EXPECT_EQ(McuCommandsNow(), (std::vector<Bytes>{{0x08, 0x0B}}));
  Frame(0x13, {});  // bit 1 of byte 0x40 clear: not started by the launcher any more
  EXPECT_EQ(Master().FlagWord & SYSFLAG_NAVI_STARTED, 0u);
  Master().FlagWord |= SYSFLAG_NAVI_STARTED;
  Frame(0x18);
  EXPECT_EQ(Master().FlagWord & SYSFLAG_NAVI_STARTED, 0u);
}

// The foreground notice repeats on each 0xFE; the background notice comes once, on the first
// screen that replaces it. 0x13, 0x17 and 0x15 in between do not count as leaving, so it waits
// until 0x20, and the 0x10 after that sets nothing.
TEST_F(FrameRulesTest, TheNavigationNoticesComeOnEveryNavigationFrameAndWhenItsScreenIsLeft) {
  const kernel::Handle foreground = kernel::OpenEvent(u"EVT_VRN_NAVI_PREPARE_SET_FOREGROUND");
  const kernel::Handle background = kernel::OpenEvent(u"EVT_VRN_NAVI_PREPARE_SET_BACKGROUND");
  ASSERT_NE(foreground, kernel::kNoHandle);
  ASSERT_NE(background, kernel::kNoHandle);
  // A wait of 0 only polls. The table needs a signal seen in one step to be gone by the next, as
  // with 0x13 after 0xFE.
  const auto set = [](kernel::Handle event) { return kernel::WaitForObject(event, 0) == kernel::kWaitObject0; };
  struct Step {
    ModeCode code;
    bool foreground;
    bool background;
  };
  const Step steps[] = {
      {0x10, false, false}, {0xFE, true, false}, {0xFE, true, false}, {0x13, false, false},
      {0x17, false, false}, {0x15, false, false}, {0x20, false, true}, {0x10, false, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "ModeCode 0x" << std::hex << int{step.code});
    Frame(step.code);
    EXPECT_EQ(set(foreground), step.foreground);
    EXPECT_EQ(set(background), step.background);
  }
}

// Setting's calibration screen stands for a window of the test's thread in front.
TEST_F(FrameRulesTest, AScreenChangeCancelsATouchCalibration) {
  namespace wt = win::testing;
  ASSERT_TRUE(wt::EnsureTestClass());
  // The window belongs to this thread, so the keys are looked for only after the thread has pumped
  // its messages below.
  const win::Hwnd calibration = win::CreateWindowFor(
      win::WindowSpec{0, wt::kClass, u"Calibration", win::WS_POPUP | win::WS_VISIBLE, 0, 0, 800, 480, win::kNoWindow});
  win::MakeForegroundWindow(calibration);
  Frame(0x60);
  Master().FlagWord |= SYSFLAG_TOUCH_CALIBRATION;
  Frame(0x60);
  EXPECT_NE(Master().FlagWord & SYSFLAG_TOUCH_CALIBRATION, 0u) << "the same screen";
  Frame(0x10);
  EXPECT_EQ(Master().FlagWord & SYSFLAG_TOUCH_CALIBRATION, 0u);
  wt::Pump();
  EXPECT_EQ(wt::TakeSeen(win::WM_KEYDOWN),
            (std::vector<wt::Seen>{{calibration, win::WM_KEYDOWN, win::VK_ESCAPE, 1, 0}}));
  // 0xC0000001 is the usual form of a key release: repeat count 1, with bit 30 (was down) and bit
  // 31 (going up) set.
  EXPECT_EQ(wt::TakeSeen(win::WM_KEYUP), (std::vector<wt::Seen>{{calibration, win::WM_KEYUP, win::VK_ESCAPE, 0xC0000001, 0}}));
}

}  // namespace
}  // namespace corvane_testing
