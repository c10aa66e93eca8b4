// A booted unit on the EQ screen (ModeCode 0x62): a tap on a band arrow changes the
// microcontroller's value and the slider follows only the next 0x62 frame; a knob drag's release
// reaches the microcontroller with the knob's new position.
#include <chrono>
#include <thread>

#include "corvane/tests/boot_fixture.h"
#include "setting/tests/unit_screens.h"
#include "platform/pixbase/screen.h"
#include "platform/win/input.h"

namespace corvane_testing {
namespace {

// The sample skin's band 0: its thumb stands 20 x 24 on its track at (60, 120 + round((29 - value) * 4.6)),
// so at value 14 from y 189 and at 15 from y 184. These pixels lie inside one and outside the other.
constexpr int THUMB_X = 70;
constexpr int ONLY_AT_15_Y = 186;
constexpr int ONLY_AT_14_Y = 211;

class EqUnitTest : public BootTest {
 protected:
  static std::uint16_t ScreenPixel(int x, int y) {
    pixbase::ScreenLock lock;
    return pixbase::ScreenPixels()[y * pixbase::kScreenWidth + x];
  }
  // Waits until no frame was shown for 400 ms (a fade-in and its repaints are over).
  static bool AwaitStillScreen() {
    const auto until = std::chrono::steady_clock::now() + kMustHappen;
    while (std::chrono::steady_clock::now() < until) {
      const std::uint32_t seen = pixbase::ScreenFrameNumber();
      if (!pixbase::WaitForFrameAfter(seen, 400)) return true;
    }
    return false;
  }
  static bool AwaitPixels(std::uint16_t notAt15, std::uint16_t notAt14) {
    const auto until = std::chrono::steady_clock::now() + kMustHappen;
    while (std::chrono::steady_clock::now() < until) {
      if (ScreenPixel(THUMB_X, ONLY_AT_15_Y) != notAt15 && ScreenPixel(THUMB_X, ONLY_AT_14_Y) != notAt14) return true;
      pixbase::WaitForFrameAfter(pixbase::ScreenFrameNumber(), 200);
    }
    return false;
  }
  // Waits until the model holds the audio values `check` looks for.
  template <class Check>
  bool AwaitAudio(Check check) const {
    const auto until = std::chrono::steady_clock::now() + kMustHappen;
    while (std::chrono::steady_clock::now() < until) {
      if (check(simulator_.Audio())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  void ShowEq(std::uint8_t type) {
    sim::mcu::AudioValues values = simulator_.Audio();
    values.eqType = type;
    simulator_.SetAudio(values);
    simulator_.SetMode(0x62);
    ASSERT_TRUE(AwaitScreenFrames(kEqScreen, kFadeInFrames)) << "the EQ screen's fade-in";
  }
};

TEST_F(EqUnitTest, AnArrowTapChangesTheMicrocontrollersBandAndTheThumbFollowsItsNextFrame) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  ShowEq(3);
  const std::uint16_t at15Before = ScreenPixel(THUMB_X, ONLY_AT_15_Y);
  const std::uint16_t at14Before = ScreenPixel(THUMB_X, ONLY_AT_14_Y);

  simulator_.HoldAnswers(true);
  ASSERT_NE(win::PenPress(60, 100), win::kNoWindow);  // the arrow above band 0
  win::PenRelease(60, 100);
  ASSERT_TRUE(AwaitCommand({0xC3, 0x50}));
  EXPECT_TRUE(AwaitAudio([](const sim::mcu::AudioValues& v) { return v.bands[0] == 15; }));
  ASSERT_TRUE(AwaitStillScreen());
  EXPECT_EQ(ScreenPixel(THUMB_X, ONLY_AT_15_Y), at15Before) << "the thumb waits for the frame";
  EXPECT_EQ(ScreenPixel(THUMB_X, ONLY_AT_14_Y), at14Before);

  simulator_.HoldAnswers(false);
  simulator_.SetMode(0x62);
  EXPECT_TRUE(AwaitPixels(at15Before, at14Before)) << "the thumb stands one value higher";
}

TEST_F(EqUnitTest, AKnobDragsReleaseReachesTheMicrocontrollerWithItsPosition) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  ShowEq(1);
  // Knob 2 (centre 399, 210) from the left over the top to the right: position 22.
  // Each move is painted before the next, so the program takes every move on its way (a move that
  // jumped from the left half straight to the right one would pin the knob at 0).
  const auto moveAndAwaitPaint = [](int x, int y) {
    const std::uint32_t seen = pixbase::ScreenFrameNumber();
    win::PenMove(x, y);
    return pixbase::WaitForFrameAfter(seen, kMustHappenMs);
  };
  const std::uint32_t beforePress = pixbase::ScreenFrameNumber();
  ASSERT_NE(win::PenPress(289, 210), win::kNoWindow);
  ASSERT_TRUE(pixbase::WaitForFrameAfter(beforePress, kMustHappenMs));
  ASSERT_TRUE(moveAndAwaitPaint(319, 130));
  ASSERT_TRUE(moveAndAwaitPaint(399, 100));
  ASSERT_TRUE(moveAndAwaitPaint(509, 210));
  win::PenRelease(509, 210);
  ASSERT_TRUE(AwaitCommand({0xC3, 0x11, 22})) << testing::PrintToString(CommandBytes());
  EXPECT_TRUE(AwaitAudio([](const sim::mcu::AudioValues& v) { return v.knobs[1] == 22; }));
}

}  // namespace
}  // namespace corvane_testing
