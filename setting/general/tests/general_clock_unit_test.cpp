// A booted unit: the time set in the general screen's time popup reaches the microcontroller, whose
// frames then carry it, and the home screen's digital clock shows it.
#include <chrono>
#include <thread>

#include "corvane/tests/boot_fixture.h"
#include "setting/tests/unit_screens.h"
#include "platform/pixbase/screen.h"
#include "platform/win/input.h"

namespace corvane_testing {
namespace {

class GeneralClockUnitTest : public BootTest {
 protected:
  static constexpr std::uint32_t kClockPopupOpenFrames = 16;
  // Waits until the screen has shown no new frame for 300 ms: the list has come to rest.
  static bool AwaitStill() {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (std::chrono::steady_clock::now() < deadline) {
      if (!pixbase::WaitForFrameAfter(pixbase::ScreenFrameNumber(), 300)) return true;
    }
    return false;
  }
  // The list's part of the screen (its rows from y 85 down).
  static std::vector<std::uint16_t> ListPixels() {
    pixbase::ScreenLock lock;
    const std::uint16_t* screen = pixbase::ScreenPixels();
    return {screen + 85 * pixbase::kScreenWidth, screen + pixbase::kScreenPixels};
  }
  // Waits until a frame shows the list other than `before`: the paint has taken the pen's move.
  static ::testing::AssertionResult AwaitListMoved(const std::vector<std::uint16_t>& before, int moved) {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    std::uint32_t frames = 0;
    for (;;) {
      const std::uint32_t seen = pixbase::ScreenFrameNumber();
      if (ListPixels() != before) return ::testing::AssertionSuccess();
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !pixbase::WaitForFrameAfter(seen, static_cast<std::uint32_t>(left.count()))) break;
      ++frames;
    }
    return ::testing::AssertionFailure() << "waited " << kMustHappenMs << " ms for the list to follow the pen " << moved
                                         << " pixels up; " << frames << " frames came, none showed it moved";
  }
  // Drags the list up by `pixels` in 8-pixel moves, each painted before the next, and holds it
  // before the release so that it does not glide. The list steps at most one row per paint and
  // measures the drag anew after a step, so a move that waits for no paint can leave a row behind
  // (a paint late by 150 ms under load took 80 pixels more than the step). The dead zone's first
  // 20 pixels move nothing; then every move shows. The hold: moves to the same point, each asking
  // for a paint, until two paints came after the last move's, so the speed sampled over them is 0.
  static void DragListUp(int pixels) {
    const int x = 500, from = 445;
    ASSERT_NE(win::PenPress(x, from), win::kNoWindow);
    int last = 0;
    for (int moved = 8; moved <= pixels; moved += 8) {
      const std::vector<std::uint16_t> before = ListPixels();
      win::PenMove(x, from - moved);
      if (moved > 20) {
        ASSERT_TRUE(AwaitListMoved(before, moved));
      }
      last = moved;
    }
    const std::uint32_t shown = ScreenFramesOf(kGeneralScreen);
    while (ScreenFramesOf(kGeneralScreen) < shown + 2) {
      const std::uint32_t frames = ScreenFramesOf(kGeneralScreen);
      win::PenMove(x, from - last);
      ASSERT_TRUE(AwaitScreenFrames(kGeneralScreen, frames + 1)) << "the hold's paints";
    }
    win::PenRelease(x, from - pixels);
  }
  // The pixels of the home screen's minute digits (the sample skin's FLASH 2 at 665, 110, 75 apart).
  static std::vector<std::uint16_t> MinuteDigits(bool units) {
    std::vector<std::uint16_t> area;
    pixbase::ScreenLock lock;
    const std::uint16_t* screen = pixbase::ScreenPixels();
    const int left = 665 + (units ? 75 : 0);
    for (int y = 110; y < 110 + 90; ++y) {
      for (int x = left; x < left + 70; ++x) area.push_back(screen[y * pixbase::kScreenWidth + x]);
    }
    return area;
  }
};

TEST_F(GeneralClockUnitTest, TheMinuteUpArrowSetsTheClockThatTheHomeScreenShows) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  ASSERT_TRUE(AwaitScreenFrames(kMainMenuScreen, kFadeInFrames)) << "the main menu's entry";
  ASSERT_TRUE(simulator_.SetClock({2024, 1, 1, 9, 40, true, false}));
  const std::uint32_t before = ScreenFramesOf(kMainMenuScreen);
  simulator_.SetMode(0x10);  // the main menu at 09:40
  ASSERT_TRUE(AwaitScreenFrames(kMainMenuScreen, before + 1)) << "the main menu painted at 09:40";
  const std::vector<std::uint16_t> tensBefore = MinuteDigits(false), unitsBefore = MinuteDigits(true);

  // The general screen's frame (the microcontroller's answer to the settings icon) at 09:40.
  std::vector<std::uint8_t> general(200, 0);
  general[0] = 0x60;
  const std::uint8_t clock[] = {0x07, 0xE8, 1, 1, 0, 0x49, 40};  // frame bytes 2..8
  std::copy(std::begin(clock), std::end(clock), general.begin() + 1);
  ASSERT_TRUE(simulator_.SendFrame(general));
  ASSERT_TRUE(AwaitScreenFrames(kGeneralScreen, kGeneralEntryFrames)) << "the general screen's entry";
  ASSERT_NO_FATAL_FAILURE(DragListUp(270));  // three rows and a little (the dead zone, a remainder that settles back): row 7, the time, stands in the fourth place
  ASSERT_TRUE(AwaitStill());
  const std::uint32_t beforeRowTap = ScreenFramesOf(kGeneralScreen);
  Tap(500, 85 + 80 * 3 + 40);
  ASSERT_TRUE(AwaitCommand({0xC0, 0x17})) << "the time row";
  // The popup opens over at most ten paints (the list moves, the box grows) and paints on while it
  // is open, so waiting for more frames than that is safe.
  ASSERT_TRUE(AwaitScreenFrames(kGeneralScreen, beforeRowTap + kClockPopupOpenFrames)) << "the time popup's opening";
  Tap(476 + 170, 165 + 40);  // the minute's up arrow (popup rows from x 478, y 165; the box at x 476)
  ASSERT_TRUE(AwaitCommand({0xC1, 0x07, 0xE8, 1, 1, 9, 41, 1, 0}));
  const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
  while (simulator_.Clock().minute != 41 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(simulator_.Clock().minute, 41) << "the microcontroller took the clock";
  Tap(300, 85 + 40);  // a list row beside the popup closes it
  ASSERT_TRUE(AwaitCommand({0x08, 0xFF}));
  Tap(120, 40);  // title-bar button 2: home
  ASSERT_TRUE(AwaitCommand({0x08, 0x01}));
  ASSERT_TRUE(AwaitMainMenu());
  ASSERT_TRUE(AwaitScreenFrames(kMainMenuScreen, kFadeInFrames)) << "the main menu's entry";
  EXPECT_EQ(Map().McuState[7], 0x49);
  EXPECT_EQ(Map().McuState[8], 41) << "the home frame carries the new minute";
  EXPECT_EQ(MinuteDigits(false), tensBefore) << "4 stays";
  EXPECT_NE(MinuteDigits(true), unitsBefore) << "0 became 1";
}

}  // namespace
}  // namespace corvane_testing
