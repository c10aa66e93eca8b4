// BlueTooth's receive side called as its receive thread calls it: frames into the StatusBlock and
// the screen, the AppCommandBlock commands, the keys; the module's lines read at the simulator.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bluetooth/bt_state.h"
#include "bluetooth/module/module_port.h"
#include "bluetooth/program_frame.h"
#include "platform/devices/serial_port.h"
#include "platform/kernel/scoped_test_unit.h"
#include "sim/btmodule/unit_module.h"

namespace bluetooth {
namespace {

class ProgramFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    ResetBtState();
    std::string problem;
    ASSERT_TRUE(module_.Start(&problem)) << problem;
    module_.Simulator().SetSilent(true);
    ASSERT_EQ(OpenPort(u"COM3:", MODULE_BAUD, 8, devices::kOneStopBit, devices::kNoParity), 1);
  }
  void TearDown() override { ClosePort(); }

  // A frame of `length` bytes after byte 0, with the bytes given at their places.
  static McuStateRecord Frame(std::uint8_t mode, std::uint8_t lengthMinusOne,
                              std::vector<std::pair<std::size_t, std::uint8_t>> bytes = {}) {
    McuStateRecord record{};
    record.LengthMinusOne = lengthMinusOne;
    record.ModeCode = mode;
    for (const auto& [at, value] : bytes) record[at] = value;
    return record;
  }

  // The lines the module received once `bytes` bytes have come.
  std::vector<std::string> LinesAfter(std::uint64_t bytes) {
    EXPECT_TRUE(module_.Simulator().WaitBytesTaken(bytes, 20000)) << "the module never took " << bytes << " bytes";
    return module_.Simulator().ReceivedLines();
  }

  kernel::ScopedTestUnit unit_;
  sim::btmodule::UnitModule module_;
};

TEST_F(ProgramFrameTest, FramesFillTheStatusBlockAndChooseTheScreen) {
  BtState& bt = Bt();
  // 0x50: the index map, the key bytes and ScreenRequest; 4 asks for the upgrade screen.
  std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
  for (std::size_t i = 2; i <= 20; ++i) bytes.emplace_back(i, static_cast<std::uint8_t>(0x80 + i));
  bytes.insert(bytes.end(), {{0x16, 0x16}, {0x19, 0x07}, {0x20, 0x20}, {0x1B, 0x1B}, {0x1C, 0x1C}, {0x1E, 0x08},
                             {0x40, 0x03}, {0x42, 0x00}, {0x43, 0x00}});
  OnFrame(Frame(0x50, 0x43, bytes));
  for (std::size_t i = 0; i < 19; ++i) EXPECT_EQ(bt.Status.McuBytes[i], 0x82 + i) << i;
  const std::uint8_t tail[] = {0x16, 0x07, 0x20, 0x1B, 0x1C};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(bt.Status.McuBytes[19 + i], tail[i]) << 19 + i;
  EXPECT_EQ(bt.Status.McuStatusFlags, 0x08);
  EXPECT_EQ(bt.Status.ScreenRequest, 3);
  EXPECT_EQ(bt.CurrentScreen, SCREEN_MAIN);
  EXPECT_EQ(bt.CurrentModeCode, 0x50);

  OnFrame(Frame(0x50, 0x43, {{0x40, 4}}));
  EXPECT_EQ(bt.CurrentScreen, SCREEN_UPGRADE);
  // A short frame: the bytes past its length read as 0, whatever the record held before.
  OnFrame(Frame(0x50, 0x10, {{0x40, 4}, {0x19, 7}}));
  EXPECT_EQ(bt.Status.ScreenRequest, 0);
  EXPECT_EQ(bt.Status.McuBytes[MCU_SOURCE_TYPE], 0);
  EXPECT_EQ(bt.CurrentScreen, SCREEN_MAIN);

  // 0x53: clock and volume; 0x52 and 0x54 change nothing; 0x51 the main screen.
  bt.CurrentScreen = SCREEN_UPGRADE;
  OnFrame(Frame(0x53, 0xF0, {{2, 0x4C}, {3, 30}, {4, 0x85}, {8, 0x88}, {0xF0, 0xF0}}));
  EXPECT_EQ(bt.Status.McuBytes[MCU_CLOCK_HOUR], 0x4C);
  EXPECT_EQ(bt.Status.McuBytes[MCU_CLOCK_MINUTE], 30);
  EXPECT_EQ(bt.Status.McuBytes[MCU_VOLUME_BYTE], 0x85);
  EXPECT_EQ(bt.Status.McuBytes[19], 0xF0);
  EXPECT_EQ(bt.Status.McuBytes[22], 0x88);
  EXPECT_EQ(bt.CurrentScreen, SCREEN_MAIN);
  const StatusBlock before = bt.Status;
  for (const std::uint8_t mode : {0x52, 0x54}) {
    bt.CurrentScreen = SCREEN_UPGRADE;
    OnFrame(Frame(mode, 0x43, {{2, 1}, {0x40, 3}}));
    EXPECT_EQ(bt.CurrentScreen, SCREEN_UPGRADE) << std::hex << +mode;
    EXPECT_EQ(std::memcmp(&before, &bt.Status, sizeof before), 0) << std::hex << +mode;
  }
  OnFrame(Frame(0x51, 0x43));
  EXPECT_EQ(bt.CurrentScreen, SCREEN_MAIN);
}

TEST_F(ProgramFrameTest, SetScreenChangesOnlyOnANewScreenOrWhenForced) {
  BtState& bt = Bt();
  SetScreen(SCREEN_MAIN, 0);
  bt.RedrawFlag = 0;
  bt.ScreenDrawn = 1;
  bt.ListTop = 7;
  SetScreen(SCREEN_MAIN, 0);
  EXPECT_EQ(bt.RedrawFlag, 0u);
  EXPECT_EQ(bt.ScreenDrawn, 1u);
  EXPECT_EQ(bt.ListTop, 7u);
  SetScreen(SCREEN_MAIN, 1);
  EXPECT_EQ(bt.RedrawFlag, 1u);
  EXPECT_EQ(bt.ScreenDrawn, 0u);
  EXPECT_EQ(bt.ListTop, 0u);
}

TEST_F(ProgramFrameTest, TheAppCommandBlockCommands) {
  BtState& bt = Bt();
  SystemConfig image{};
  // The pairing reset needs bit 7, and runs once per run.
  OnAppCommand(APP_CMD_BT_FLAGS_REFRESHED, image);
  image.FlagWord = SYSFLAG_BT_RESET_PAIRINGS;
  OnAppCommand(APP_CMD_BT_FLAGS_REFRESHED, image);
  OnAppCommand(APP_CMD_BT_FLAGS_REFRESHED, image);
  EXPECT_EQ(bt.ResetDone.load(), 1u);
  EXPECT_EQ(bt.ReadyNoticeSent, 1u);
  // "ss" only when bit 26 or 27 changed.
  image.FlagWord = 0;
  OnAppCommand(APP_CMD_BT_OPTIONS_CHANGED, image);
  image.FlagWord = SYSFLAG_BT_SS_OPTION;
  OnAppCommand(APP_CMD_BT_OPTIONS_CHANGED, image);
  OnAppCommand(APP_CMD_BT_OPTIONS_CHANGED, image);
  // The source left: "ms" with the music link up, SourceType 0xFF.
  bt.Status.McuBytes[MCU_SOURCE_TYPE] = SOURCE_BT_MUSIC;
  bt.MusicLinkState = 1;
  bt.UserPaused = 1;
  OnAppCommand(APP_CMD_BT_SOURCE_LEFT_7, image);
  EXPECT_EQ(bt.Status.McuBytes[MCU_SOURCE_TYPE], SOURCE_LEFT);
  EXPECT_EQ(bt.UserPaused, 0u);
  const std::vector<std::string> expected = {"deFFFFFFFFFFFF", "ss1101", "ms"};
  EXPECT_EQ(LinesAfter(16 + 8 + 4), expected);
}

TEST_F(ProgramFrameTest, AHeldMusicKeyActsOncePerGuardAndPlayAlternatesWithPause) {
  BtState& bt = Bt();
  bt.MusicLinkState = 1;
  bt.MusicPlayState = 1;
  for (int frame = 0; frame < 3; ++frame) OnFrame(Frame(0x50, 0x43, {{0x43, 3}}));
  EXPECT_EQ(bt.UserPaused, 1u);
  bt.MusicKeyBusy = 0;  // timer 17 fired
  OnFrame(Frame(0x50, 0x43, {{0x43, 3}}));
  EXPECT_EQ(bt.UserPaused, 0u);
  EXPECT_EQ(LinesAfter(8), (std::vector<std::string>{"mu", "mp"}));
}

}  // namespace
}  // namespace bluetooth
