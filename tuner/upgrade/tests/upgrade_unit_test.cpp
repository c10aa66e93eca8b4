// A unit booted with an upgrade request (the boot record's byte 0 is 0x5A) and images on its card:
// the launcher shows Tuner's upgrade menu for every ModeCode, a tap on a row and on Yes starts the
// upgrade, the simulator draws the image through Tuner and checks it, and the progress screen ends
// with "OK". The screen is read where the sample skin puts the texts.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "bluetooth/upgrade/tests/dfu_image_file.h"
#include "corvane/launcher_objects.h"
#include "corvane/tests/boot_fixture.h"
#include "framework/bt_queue.h"
#include "platform/kernel/event.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_size.h"
#include "sim/mcu/control_client.h"

namespace corvane_testing {
namespace {

// The sample skin's places: the rows' "Enter" (section 3 TEXT 4's x + 476, rows 102, 182, 262),
// the menu's rows (section 3 BUTTON1 6..8), Yes (section 2 FLASH 9 at 200, 95), Back (section 3
// BUTTON1 1) and the progress percentage (section 2 ICON 10 at 298, 137).
constexpr int ENTER_LEFT = 656, ENTER_RIGHT = 760;
constexpr int ROW_TEXT_Y[] = {102, 182, 262};
constexpr int ROW_TAP_X = 460, ROW_TAP_Y[] = {128, 208, 288};
constexpr int YES_X = 301, YES_Y = 345;
constexpr int BACK_X = 120, BACK_Y = 40;
constexpr int PERCENT_LEFT = 298, PERCENT_TOP = 277, PERCENT_RIGHT = 502, PERCENT_BOTTOM = 341;
constexpr std::uint16_t ENTER_COLOUR = 0xFE4F;    // TextColor1 255, 200, 120 of section 1 TEXT 6
constexpr std::uint16_t PERCENT_COLOUR = 0xFFFF;  // TextColor1 of section 2 TEXT 0

struct Box {
  int pixels = 0, left = 1 << 20, right = -1;
  int Width() const { return right < left ? 0 : right - left + 1; }
};
Box PixelsOf(std::uint16_t colour, int left, int top, int right, int bottom) {
  pixbase::ScreenLock lock;
  const std::uint16_t* screen = pixbase::ScreenPixels();
  Box box;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (screen[static_cast<std::size_t>(y) * pixbase::kScreenWidth + x] != colour) continue;
      ++box.pixels;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
    }
  }
  return box;
}
bool EnterShown(int row) { return PixelsOf(ENTER_COLOUR, ENTER_LEFT, ROW_TEXT_Y[row], ENTER_RIGHT, ROW_TEXT_Y[row] + 32).pixels >= 8; }

class UpgradeUnitTest : public BootTest {
 protected:
  void PutCardFile(const std::string& relative, std::size_t bytes) const {
    const stdfs::path file = Host("card/" + relative);
    stdfs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    for (std::size_t i = 0; i < bytes; ++i) out.put(static_cast<char>(i * 7 + i / 300));
  }
  static bool PollFor(const std::function<bool()>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (!holds()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // The menu with its rows, and the rows that have an image with "Enter".
  void AwaitMenu() {
    ASSERT_TRUE(AwaitInFront(u"Tuner"));
    ASSERT_TRUE(AwaitTakesTouches(u"Tuner"));
    ASSERT_TRUE(PollFor([] { return EnterShown(0) && EnterShown(2); })) << "no \"Enter\" at the MCU and Bluetooth rows";
    EXPECT_FALSE(EnterShown(1)) << "\"Enter\" at the ARM row without an image";
  }
  // A row's question, then Yes; waits until `start` reached the microcontroller.
  void ChooseAndConfirm(int row, const Bytes& start) {
    Tap(ROW_TAP_X, ROW_TAP_Y[row]);
    ASSERT_TRUE(AwaitCommand({0x08, 0xFF})) << "row " << row;
    // The question replaces the list: the rows' "Enter" goes.
    ASSERT_TRUE(PollFor([] { return !EnterShown(0); })) << "no question after row " << row;
    Tap(YES_X, YES_Y);
    ASSERT_TRUE(AwaitCommand(start));
  }
  // The percentage rectangle once it shows "OK": a short white text (a percentage is wider).
  static bool AwaitOk() {
    return PollFor([] {
      const Box box = PixelsOf(PERCENT_COLOUR, PERCENT_LEFT, PERCENT_TOP, PERCENT_RIGHT, PERCENT_BOTTOM);
      return box.pixels > 10 && box.Width() < 36;
    });
  }
};

TEST_F(UpgradeUnitTest, TheMenuStartsTheMicrocontrollerUpgradeAndBothImagesReachTheSimulatorWhole) {
  PutCardFile("604@@MCU/mcu.bin", 3000);
  PutCardFile("604@@BT/module.dfu", 2000);
  Boot(0x5A);
  ASSERT_NO_FATAL_FAILURE(AwaitMenu());
  ASSERT_NO_FATAL_FAILURE(ChooseAndConfirm(0, {0x69, 0x02}));
  ASSERT_TRUE(simulator_.WaitForFirmwareEnd(kMustHappenMs));
  EXPECT_EQ(simulator_.FirmwareOutcome().state, sim::mcu::TransferState::Whole) << simulator_.FirmwareOutcome().text;
  EXPECT_TRUE(AwaitOk()) << "no \"OK\" after 0xA2";

  const sim::mcu::ControlAnswer answer = sim::mcu::SendControlRequest("firmware bt");
  ASSERT_TRUE(answer.ok) << answer.text;
  ASSERT_TRUE(simulator_.WaitForFirmwareEnd(kMustHappenMs));
  EXPECT_EQ(simulator_.FirmwareOutcome().state, sim::mcu::TransferState::Whole) << simulator_.FirmwareOutcome().text;
  ASSERT_TRUE(PollFor([&] { return Map().McuState[1] == 0xA6; }));
  EXPECT_EQ(Map().McuState[2], 100);
  EXPECT_TRUE(AwaitOk()) << "no \"OK\" after 0xA6 with 100";
}

TEST_F(UpgradeUnitTest, TheModuleUpgradeBringsBlueToothAndBackEndsTheUpgradeMode) {
  PutCardFile("604@@MCU/mcu.bin", 300);
  PutCardFile("604@@BT/module.dfu", 300);
  Boot(0x5A);
  ASSERT_NO_FATAL_FAILURE(AwaitMenu());
  // BlueTooth's module handshake, from its start, reports the module's version with a launcher
  // command in the same place (+0xD00) as Tuner's: under load it comes late, and would replace
  // Tuner's command there; and the upgrade screen ends the module link, so a handshake not over by
  // then never reports it. Once the launcher has published the version, the report is over.
  ASSERT_TRUE(AwaitState([] { return PublishedConfig().BtModuleVersion[0] != 0; },
                         [] {
                           char text[64];
                           std::snprintf(text, sizeof text, "no version published; the command at +0xD00 0x%X",
                                         static_cast<unsigned>(Map().Command.Code));
                           return std::string(text);
                         },
                         "BlueTooth's module version report taken by the launcher"));
  ASSERT_NO_FATAL_FAILURE(ChooseAndConfirm(2, {0xF1, 0x00}));
  // The simulator's 0x50 with byte 0x40 = 4 passes the upgrade override.
  ASSERT_TRUE(AwaitInFront(u"Bluetooth"));
  EXPECT_EQ(Map().McuState[1], 0x50);
  // The upgrade screen's first paint tells the launcher of the upgrade through the one command
  // place Tuner's own command below uses too; a paint late under load would replace Tuner's
  // command there. The run that paint starts ends by refusing the card's image.
  ASSERT_TRUE(AwaitLogLine("DFU image refused"));

  // Back on the menu: any other ModeCode still becomes the menu until then.
  simulator_.SetMode(0x10);
  ASSERT_TRUE(AwaitInFront(u"Tuner"));
  ASSERT_TRUE(AwaitTakesTouches(u"Tuner"));
  ASSERT_TRUE(PollFor([] { return EnterShown(0); }));
  EXPECT_EQ(Map().McuState[1], 0xFD) << "the frame was not rewritten to the upgrade menu";
  struct stat before {};
  if (::stat(Host("NandStore/SysData.dat").c_str(), &before) != 0) before.st_ino = 0;  // none written yet
  Tap(BACK_X, BACK_Y);
  ASSERT_TRUE(AwaitCommand({0x08, 0xFF}));
  // The launcher's thread takes its events in order: once it has saved the configuration for the
  // card's removal, it has read Tuner's command before it.
  const kernel::Handle removed = kernel::CreateEvent(SDCARD_REMOVED_EVENT_NAME, kernel::ResetMode::Auto, false);
  kernel::SetEvent(removed);
  ASSERT_TRUE(PollFor([&] {
    struct stat now {};
    return ::stat(Host("NandStore/SysData.dat").c_str(), &now) == 0 && now.st_ino != before.st_ino;
  })) << "the launcher did not take the card's removal";
  kernel::CloseHandle(removed);
  // (The command's place is not read back: BlueTooth, shown by the upgrade before, reports its
  // links there too. What tells that Tuner's 0x2FD was taken is the unit leaving the upgrade mode.)
  // A new SysData.dat does not tell that the removal was the launcher's save: another save may have
  // replaced the file meanwhile, and the frame event, first in the thread's list, would then still
  // be taken before Tuner's SysSaveEvent. A Bluetooth state that nothing else reports (queue code 6),
  // once published, does: the queue comes after the SysSaveEvent in the thread's list, so the thread
  // has executed Tuner's command before it took the message.
  ASSERT_EQ(PublishedConfig().FlagWord & SYSFLAG_BT_STATE_6, 0u);
  const kernel::Handle btQueue = OpenBtQueue(kernel::QueueEnd::Write);
  ASSERT_NE(btQueue, kernel::kNoHandle);
  LauncherCommand state6{};
  state6.Code = std::uint32_t{PROGRAM_BLUETOOTH} << 8 | 0x06;
  state6.Param0 = 1;
  ASSERT_TRUE(kernel::WriteQueue(btQueue, &state6, sizeof state6, kMustHappenMs));
  kernel::CloseHandle(btQueue);
  ASSERT_TRUE(AwaitState([] { return (PublishedConfig().FlagWord & SYSFLAG_BT_STATE_6) != 0; },
                         [] {
                           const CommMapFile& map = Map();
                           char text[128];
                           std::snprintf(text, sizeof text, "the published flag word 0x%08X, the notice magic 0x%08X, the command 0x%X",
                                         static_cast<unsigned>(PublishedConfig().FlagWord), static_cast<unsigned>(map.Magic),
                                         static_cast<unsigned>(map.Command.Code));
                           return std::string(text);
                         },
                         "the launcher's event thread to take the Bluetooth queue's message after Tuner's SysSaveEvent"));
  simulator_.SetMode(0x10);
  ASSERT_TRUE(AwaitInFront(u"Setting"));
  EXPECT_EQ(Map().McuState[1], 0x10);
}

// Yes on the Bluetooth row: [F1 00] brings BlueTooth's upgrade screen, whose run upgrades the
// simulated module from the card's "604@@BT" image and reports the success.
TEST_F(UpgradeUnitTest, YesOnBluetoothUpgradesTheModuleFromTheCardsImage) {
  PutCardFile("604@@MCU/mcu.bin", 300);
  const std::string data = bluetooth::testing::WriteDfuImage(Host("card/604@@BT/module.dfu"), 4000, 3);
  Boot(0x5A);
  ASSERT_NO_FATAL_FAILURE(AwaitMenu());
  ASSERT_TRUE(AwaitModuleConfigured());
  ASSERT_NO_FATAL_FAILURE(ChooseAndConfirm(2, {0xF1, 0x00}));
  ASSERT_TRUE(AwaitInFront(u"Bluetooth"));
  ASSERT_TRUE(AwaitCommand({0xF2})) << "the upgrade's success";
  EXPECT_EQ(module_.Simulator().UpgradeImage(), data);
  EXPECT_TRUE(AwaitState([] { return (PublishedConfig().FlagWord & SYSFLAG_BT_UPGRADE_PENDING) == 0; },
                         [] { return std::to_string(PublishedConfig().FlagWord); }, "the upgrade-pending flag clear"));
}

}  // namespace
}  // namespace corvane_testing
