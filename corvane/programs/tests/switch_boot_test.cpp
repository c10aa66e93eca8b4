// A booted unit with the real programs switches to the program the microcontroller asks for: the
// window in front, the mailbox and ModeNotice, and the program's name on the screen.
#include <algorithm>
#include <chrono>
#include <thread>

#include "corvane/mailboxes.h"
#include "corvane/tests/boot_fixture.h"
#include "framework/placeholder_screen.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_texture.h"

namespace corvane_testing {
namespace {

class SwitchBootTest : public BootTest {
 protected:
  static std::vector<std::uint16_t> ScreenNow() {
    pixbase::ScreenLock lock;
    const std::uint16_t* pixels = pixbase::ScreenPixels();
    return {pixels, pixels + pixbase::kScreenPixels};
  }

  // Waits, frame by frame, until the unit screen shows what program `name` paints first: the name
  // screen of a program without screens of its own; Setting its main menu: the dock bar over the
  // background at (5, 372) and the band between the clocks (x 320..459, y 0..99) the plain
  // background (its screens without a renderer: the background); Tuner its radio screen: its title band over the background, the strip below
  // its controls the plain background.
  static bool ScreenShowsName(std::u16string_view name) {
    std::vector<std::uint16_t> expected(pixbase::kScreenPixels);
    if (name == u"Tuner" || name == u"Setting") {
      Bg_DrawUiObject(expected.data(), Bg_ImageCreateBuffer());
    } else {
      DD_ReleaseAllTexture();
      DrawNameScreen(expected.data(), name);
    }
    const std::size_t width = pixbase::kScreenWidth;
    const auto shown = [&](const std::vector<std::uint16_t>& screen) {
      if (name == u"Setting" && screen != expected) {
        if (screen[372 * width + 5] == expected[372 * width + 5]) return false;
        for (std::size_t y = 0; y < 100; ++y) {
          const std::size_t row = y * width;
          if (!std::equal(screen.begin() + row + 320, screen.begin() + row + 460, expected.begin() + row + 320)) return false;
        }
        return true;
      }
      if (name != u"Tuner") return screen == expected;
      bool titleDrawn = false;
      for (std::size_t y = 0; y < 80 && !titleDrawn; ++y) {
        for (std::size_t x = 0; x < 80 && !titleDrawn; ++x) titleDrawn = screen[y * width + x] != expected[y * width + x];
      }
      // Between the dial and the keys of the bottom row the radio leaves the background.
      return titleDrawn && std::equal(screen.begin() + 382 * width, screen.begin() + 402 * width, expected.begin() + 382 * width);
    };
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (std::chrono::steady_clock::now() < deadline) {
      const std::uint32_t seen = pixbase::ScreenFrameNumber();
      if (shown(ScreenNow())) return true;
      if (!pixbase::WaitForFrameAfter(seen, kMustHappenMs)) return false;
    }
    return false;
  }

  // Waits until the ModeNotice names `code`.
  static bool AwaitNotice(ModeCode code) {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (std::chrono::steady_clock::now() < deadline) {
      if (Map().Notice.NewModeCode == code) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
};

TEST_F(SwitchBootTest, TheMainMenuFrameOfTheBootBringsSettingToTheFront) {
  Boot();
  ASSERT_TRUE(AwaitInFront(u"Setting"));
  EXPECT_EQ(Map().Notice.NewModeCode, 0x10);
  EXPECT_EQ(Map().Notice.SkinIndex, PROGRAM_SETTING);
  EXPECT_EQ(Map().PublishedConfig.Head.CommandWord, ShowCommand(PROGRAM_SETTING, 0x10));
  EXPECT_TRUE(ScreenShowsName(u"Setting"));
}

TEST_F(SwitchBootTest, EachProgramModeCodeBringsItsProgramAndTheOneBeforeAnswersItsHide) {
  struct Step {
    ModeCode code;
    std::u16string_view title;
    std::u16string_view name;  // what its placeholder paints
    ModeNotice notice;
    std::uint32_t showCommand;
  };
  const Step steps[] = {
      {0x20, u"Tuner", u"Tuner", {0x20, PROGRAM_TUNER, 0x10, {}}, 0x220},
      {0x20, u"Tuner", u"Tuner", {0x20, PROGRAM_TUNER, 0x10, {}}, 0x220},  // the same screen: no switch
      {0x10, u"Setting", u"Setting", {0x10, PROGRAM_SETTING, 0x20, {}}, 0x110},
  };
  Boot();
  ASSERT_TRUE(AwaitInFront(u"Setting"));
  const std::size_t commandsAfterBoot = CommandBytes().size();
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "ModeCode 0x" << std::hex << int{step.code});
    simulator_.SetMode(step.code);
    ASSERT_TRUE(AwaitInFront(step.title));
    ASSERT_TRUE(AwaitNotice(step.code));
    EXPECT_TRUE(ScreenShowsName(step.name));
    EXPECT_EQ(std::memcmp(&Map().Notice, &step.notice, sizeof(ModeNotice)), 0);
    EXPECT_EQ(Map().PublishedConfig.Head.CommandWord, step.showCommand);
  }
  EXPECT_FALSE(ProgramWindow(u"Tuner")->topmost) << "the program that left is no longer topmost";
  EXPECT_TRUE(LogLinesWith("SendHideToApp--").empty()) << "every hide was answered";
  EXPECT_EQ(CommandBytes().size(), commandsAfterBoot) << "a switch sends the microcontroller nothing";
}

// The hide of a program that died is given up at once: the switch goes on well within the hide bound.
TEST_F(SwitchBootTest, AProgramKilledInFrontDoesNotHoldTheNextSwitch) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  std::uint32_t settingId = 0;
  win::WindowThreadProcessId(ProgramWindow(u"Setting")->handle, &settingId);
  const kernel::Handle setting = kernel::OpenProcess(settingId);
  ASSERT_NE(setting, kernel::kNoHandle);
  ASSERT_TRUE(kernel::TerminateProcess(setting, 1));
  ASSERT_EQ(kernel::WaitForObject(setting, kMustHappenMs), kernel::kWaitObject0);
  const auto before = std::chrono::steady_clock::now();
  simulator_.SetMode(0x20);
  ASSERT_TRUE(AwaitInFront(u"Tuner"));
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(HIDE_ANSWER_TIMEOUT_MS));
  EXPECT_TRUE(ScreenShowsName(u"Tuner"));
  EXPECT_EQ(Map().PublishedConfig.Head.CommandWord, ShowCommand(PROGRAM_TUNER, 0x20));
}

}  // namespace
}  // namespace corvane_testing
