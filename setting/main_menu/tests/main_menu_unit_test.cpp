// A booted unit with the real programs and the sample skin: a tap on the radio icon of the home
// screen reaches the microcontroller as the radio's source command, its answer (ModeCode 0x20)
// brings Tuner to the front, and the screen changes from the main menu to the radio.

#include "corvane/tests/boot_fixture.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/screen.h"
#include "platform/win/input.h"

namespace corvane_testing {
namespace {

class MainMenuUnitTest : public BootTest {
 protected:
  static std::vector<std::uint16_t> ScreenNow() {
    pixbase::ScreenLock lock;
    return {pixbase::ScreenPixels(), pixbase::ScreenPixels() + pixbase::kScreenPixels};
  }
  static std::vector<std::uint16_t> Background() {
    std::vector<std::uint16_t> background(pixbase::kScreenPixels);
    Bg_DrawUiObject(background.data(), Bg_ImageCreateBuffer());
    return background;
  }
  // Waits until the screen, frame by frame, is one `shows` accepts; that screen, or none.
  template <class Shows>
  static std::optional<std::vector<std::uint16_t>> AwaitScreen(Shows shows) {
    for (;;) {
      const std::uint32_t seen = pixbase::ScreenFrameNumber();
      std::vector<std::uint16_t> screen = ScreenNow();
      if (shows(screen)) return screen;
      if (!pixbase::WaitForFrameAfter(seen, kMustHappenMs)) return std::nullopt;
    }
  }
};

// The sample skin's dock: slot 0 at (10, 375), 100 pixels square; the dock bar from y 369.
constexpr int kDockSlotX = 10, kDockSlotY = 375;
constexpr std::size_t At(int x, int y) { return static_cast<std::size_t>(y) * pixbase::kScreenWidth + x; }

TEST_F(MainMenuUnitTest, ATapOnTheRadioIconBringsTunerToTheFront) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  ASSERT_TRUE(AwaitTakesTouches(u"Setting"));
  const std::vector<std::uint16_t> background = Background();
  // Before: the main menu with its dock bar and the radio icon (type 1) in the first dock slot.
  const auto before = AwaitScreen([&](const std::vector<std::uint16_t>& screen) {
    return screen[At(5, 372)] != background[At(5, 372)] && screen[At(kDockSlotX + 56, kDockSlotY + 48)] != screen[At(5, 372)];
  });
  ASSERT_TRUE(before) << "the main menu's dock never showed";
  EXPECT_EQ(PublishedConfig().Head.CommandWord, ShowCommand(PROGRAM_SETTING, 0x10));

  const std::size_t commandsBefore = CommandBytes().size();
  ASSERT_NE(win::PenPress(kDockSlotX + 50, kDockSlotY + 50), win::kNoWindow);
  win::PenRelease(kDockSlotX + 50, kDockSlotY + 50);
  ASSERT_TRUE(AwaitCommand({0x34, 0x01}));
  const std::vector<sim::mcu::CommandRecord> commands = simulator_.Commands();
  ASSERT_GT(commands.size(), commandsBefore);
  EXPECT_EQ(commands[commandsBefore].bytes, (Bytes{0x34, 0x01})) << "the tap's only command";
  EXPECT_EQ(commands[commandsBefore].sender, "Setting");

  // The microcontroller answers with the radio's frame; the launcher brings Tuner.
  ASSERT_TRUE(AwaitInFront(u"Tuner"));
  EXPECT_EQ(Map().McuState.ModeCode, 0x20);
  EXPECT_EQ(Map().McuState[25], 0) << "the radio is the active source";
  EXPECT_FALSE(ProgramWindow(u"Setting")->topmost) << "Setting left the front";
  // After: the radio screen, whose title band stands where the main menu had no dock.
  const auto after = AwaitScreen([&](const std::vector<std::uint16_t>& screen) {
    bool titleDrawn = false;
    for (int y = 0; y < 80 && !titleDrawn; ++y) {
      for (int x = 0; x < 80 && !titleDrawn; ++x) titleDrawn = screen[At(x, y)] != background[At(x, y)];
    }
    return titleDrawn && screen != *before;
  });
  EXPECT_TRUE(after) << "the radio screen never showed";
}

}  // namespace
}  // namespace corvane_testing
