// A booted unit with the real programs: Setting in front on the main menu turns a touch into the
// microcontroller's commands.
#include <chrono>
#include <thread>

#include "corvane/tests/boot_fixture.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/screen.h"
#include "platform/win/input.h"

namespace corvane_testing {
namespace {

class SettingUnitTest : public BootTest {
 protected:
  // The main-menu frame with the overlay byte (frame byte 9) set.
  void SendMainMenuWithOverlay(std::uint8_t overlay) {
    std::vector<std::uint8_t> fromModeCode(64, 0);
    fromModeCode[0] = 0x10;
    fromModeCode[9 - 1] = overlay;
    ASSERT_TRUE(simulator_.SendFrame(fromModeCode));
  }

  // Taps (400, 30), which the sample skin leaves empty, until a command comes after the first
  // `before`: Setting may take the frame sent just before a little later. False when none came.
  bool TapUntilACommandComes(std::size_t before) {
    const auto until = std::chrono::steady_clock::now() + kMustHappen;
    while (std::chrono::steady_clock::now() < until) {
      if (win::PenPress(400, 30) == win::kNoWindow) return false;
      win::PenRelease(400, 30);
      if (simulator_.WaitForCommands(before + 1, 100)) return true;
    }
    return false;
  }
};

TEST_F(SettingUnitTest, ATapOnEmptySpaceWhileMutedReachesTheMicrocontrollerAsTheMuteKey) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  ASSERT_TRUE(AwaitTakesTouches(u"Setting"));
  const std::size_t before = CommandBytes().size();
  SendMainMenuWithOverlay(0x80);
  ASSERT_TRUE(TapUntilACommandComes(before));
  const sim::mcu::CommandRecord command = simulator_.Commands()[before];
  EXPECT_EQ(command.bytes, (Bytes{0x08, 0xFE}));
  EXPECT_EQ(command.sender, "Setting");
}

TEST_F(SettingUnitTest, WithoutMuteATapOnEmptySpaceSendsNothing) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());  // the boot's main menu is not muted
  ASSERT_TRUE(AwaitTakesTouches(u"Setting"));
  const std::size_t before = CommandBytes().size();
  for (int tap = 0; tap < 3; ++tap) {
    ASSERT_NE(win::PenPress(400, 30), win::kNoWindow);
    win::PenRelease(400, 30);
  }
  // The first command after the quiet taps is that of the first muted tap.
  SendMainMenuWithOverlay(0x80);
  ASSERT_TRUE(TapUntilACommandComes(before));
  EXPECT_EQ(simulator_.Commands()[before].bytes, (Bytes{0x08, 0xFE}));
}

TEST_F(SettingUnitTest, TheMuteImageOfTheSkinShowsOverTheMainMenu) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  SendMainMenuWithOverlay(0x80);
  // The sample skin's mute image (HomeSection ICON 7) stands at (352, 192), 96 pixels square, on
  // the unit's background (the main menu's fade-in over, as the place outside it shows).
  std::vector<std::uint16_t> background(pixbase::kScreenPixels);
  Bg_DrawUiObject(background.data(), Bg_ImageCreateBuffer());
  const std::size_t inMute = 240 * pixbase::kScreenWidth + 400;
  const std::size_t outside = 300 * pixbase::kScreenWidth + 100;
  bool shown = false;
  for (std::uint32_t seen = pixbase::ScreenFrameNumber(); !shown;) {
    {
      pixbase::ScreenLock lock;
      shown = pixbase::ScreenPixels()[inMute] != background[inMute] &&
              pixbase::ScreenPixels()[outside] == background[outside];
    }
    if (!shown && !pixbase::WaitForFrameAfter(seen, kMustHappenMs)) break;
    seen = pixbase::ScreenFrameNumber();
  }
  EXPECT_TRUE(shown) << "the image was read from the image map in Setting's process";
  EXPECT_TRUE(LogLinesWith("MapImageMap").empty());
}

}  // namespace
}  // namespace corvane_testing
