// BlueTooth on a booted unit with the real programs, the sample skin and the module simulator: its
// start under the launcher and its handshake's reports, the shows that bring it, a tap on the home
// screen's Bluetooth icon, and a start without the module's device.
#include "corvane/tests/boot_fixture.h"
#include "platform/devices/serial_port.h"
#include "setting/tests/unit_screens.h"

namespace corvane_testing {
namespace {

constexpr std::uint16_t kBluetoothMainScreen = 0x350;
// The sample skin's dock: slot 5 at (560, 375), 100 pixels square, holds the Bluetooth icon, whose
// source command [34 20] asks for BlueTooth's music view.
constexpr int kBluetoothSlotX = 560, kBluetoothSlotY = 375;

using BtUnitTest = BootTest;

TEST_F(BtUnitTest, ItsHandshakeReportsToTheLauncherAndA50ShowBringsItsMainScreenInFront) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  // BlueTooth reached "InitOK" (the start-up went on to its end) and configured the module.
  EXPECT_TRUE(LogLinesWith("APP3 InitOK timeout").empty());
  ASSERT_TRUE(AwaitModuleConfigured()) << "\"ss0101\" sent, version and address at +284 and +332";

  simulator_.SetMode(0x50);
  ASSERT_TRUE(AwaitInFront(u"Bluetooth"));
  EXPECT_TRUE(AwaitScreenFrames(kBluetoothMainScreen, 1)) << "screen 4 paints under the ModeCode 0x50";
  EXPECT_FALSE(ProgramWindow(u"Setting")->topmost) << "Setting left the front";
}

TEST_F(BtUnitTest, ATapOnTheHomeScreensBluetoothIconBringsBlueToothInFront) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  ASSERT_TRUE(AwaitTakesTouches(u"Setting"));
  ASSERT_TRUE(AwaitScreenFrames(kMainMenuScreen, kFadeInFrames)) << "the main menu with its dock";
  Tap(kBluetoothSlotX + 50, kBluetoothSlotY + 50);
  ASSERT_TRUE(AwaitCommand({0x34, 0x20}));
  ASSERT_TRUE(AwaitInFront(u"Bluetooth"));
  EXPECT_EQ(Map().McuState.ModeCode, 0x50);
  EXPECT_EQ(Map().McuState[0x40], 3) << "the music view";
  EXPECT_TRUE(AwaitScreenFrames(kBluetoothMainScreen, 1));
}

// The mirror box sends a file through the module while the main menu is in front: BlueTooth writes
// it to "\NandStore\OPP_Upgrade.dfu" and tells the microcontroller that an image arrived.
TEST_F(BtUnitTest, AFileTheMirrorBoxSendsIsWrittenAndTheMicrocontrollerTold) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  ASSERT_TRUE(AwaitModuleConfigured());
  Bytes file(5000);
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 31 + i / 256);
  module_.Simulator().Upload(file, {});
  ASSERT_TRUE(AwaitCommand({0x34, 0x05}));
  ASSERT_TRUE(AwaitCommand({0xF1}));
  EXPECT_EQ(ReadHostFile(Host("NandStore/OPP_Upgrade.dfu")), file);
  const auto commands = simulator_.Commands();
  const auto from = [](const Bytes& bytes) {
    return [bytes](const sim::mcu::CommandRecord& c) { return c.bytes == bytes && c.sender == "BlueTooth"; };
  };
  const auto arrived = std::find_if(commands.begin(), commands.end(), from({0x34, 0x05}));
  ASSERT_NE(arrived, commands.end()) << "[34 05] from BlueTooth";
  EXPECT_NE(std::find_if(arrived + 1, commands.end(), from({0xF1})), commands.end()) << "[F1] from BlueTooth after it";
}

TEST_F(BtUnitTest, WithoutTheModulesDeviceItLogsBothOpenLinesAndEndsAndTheLauncherGoesOn) {
  std::string problem;
  ASSERT_TRUE(simulator_.Start({}, &problem)) << problem;
  auto key = fs::RegistryKey::Create(devices::kSerialPortKey);
  ASSERT_TRUE(key);
  key->WriteString(devices::kSerialPortHostDevice, fs::ToUtf16(Host("no-such-tty").string()));
  launcher_ = StartLauncher();
  ASSERT_TRUE(AwaitCommand(Bytes(std::begin(MCU_CMD_START_UP_DONE), std::end(MCU_CMD_START_UP_DONE))))
      << "the start-up did not end";
  ASSERT_TRUE(AwaitMainMenu());
  EXPECT_EQ(LogLinesWith("[Bluetooth] OpenPort COM3 Failed!").size(), 1u);
  EXPECT_EQ(LogLinesWith("[Bluetooth]======openport COM 3 failed!=======").size(), 1u);
  EXPECT_TRUE(AwaitState(
      [] {
        const std::vector<std::string> images = ProcessImages();
        return std::none_of(images.begin(), images.end(),
                            [](const std::string& image) { return image.find("BlueTooth") != std::string::npos; });
      },
      [] { return ::testing::PrintToString(ProcessImages()); }, "BlueTooth's end"));
}

}  // namespace
}  // namespace corvane_testing
