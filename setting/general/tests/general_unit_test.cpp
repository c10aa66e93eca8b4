// A booted unit with the real programs: the general settings frame (0x60) brings Setting's general
// screen, whose tab buttons and rows reach the microcontroller.
#include <chrono>
#include <thread>

#include "corvane/tests/boot_fixture.h"
#include "setting/tests/unit_screens.h"
#include "platform/pixbase/screen.h"
#include "platform/win/input.h"

namespace corvane_testing {
namespace {

class GeneralUnitTest : public BootTest {
 protected:
  // The general settings frame with the FeatureByte (frame byte 35).
  void SendGeneralFrame(std::uint8_t feature) {
    std::vector<std::uint8_t> fromModeCode(200, 0);
    fromModeCode[0] = 0x60;
    fromModeCode[35 - 1] = feature;
    ASSERT_TRUE(simulator_.SendFrame(fromModeCode));
  }
};

TEST_F(GeneralUnitTest, TheTabsAndRowsOfTheGeneralScreenReachTheMicrocontroller) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  SendGeneralFrame(0x01);
  ASSERT_TRUE(AwaitScreenFrames(kGeneralScreen, kGeneralEntryFrames)) << "the general screen's entry";
  const std::size_t before = CommandBytes().size();
  const std::uint32_t beforeTab = ScreenFramesOf(kGeneralScreen);
  Tap(100, 300);  // the third tab
  ASSERT_TRUE(AwaitCommand({0xC0, 0x05}));
  ASSERT_TRUE(AwaitScreenFrames(kGeneralScreen, beforeTab + kTabSlideFrames)) << "the third tab's slide-in";
  Tap(500, 125);  // its first row
  ASSERT_TRUE(AwaitCommand({0xC0, 0x90}));
  const std::vector<sim::mcu::CommandRecord> commands = simulator_.Commands();
  ASSERT_GE(commands.size(), before + 2);
  EXPECT_EQ(commands[before].bytes, (Bytes{0xC0, 0x05}));
  EXPECT_EQ(commands[before].sender, "Setting");
  EXPECT_EQ(commands[before + 1].bytes, (Bytes{0xC0, 0x90}));
}

}  // namespace
}  // namespace corvane_testing
