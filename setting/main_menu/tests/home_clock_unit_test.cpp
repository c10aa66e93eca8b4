// A booted unit with the sample skin: the home screen's analogue clock turns its three hands about
// the pivot, each on one side of it only, so that at 10:35:40 the hour, the minute and the second
// stand apart where a user reads them.
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

#include "corvane/tests/boot_fixture.h"
#include "platform/pixbase/screen.h"
#include "setting/tests/unit_screens.h"

namespace corvane_testing {
namespace {

// The sample skin's pivot (HomeSection FLASH 3) and the hands' lengths (half their images' heights).
constexpr double PIVOT_X = 200, PIVOT_Y = 190;
constexpr double HOUR_LENGTH = 70, MINUTE_LENGTH = 100, SECOND_LENGTH = 110;

class HomeClockUnitTest : public BootTest {
 protected:
  // The pixel `along` of the way out from the pivot towards `degrees` (clockwise from 12).
  static std::uint16_t PixelAt(double degrees, double along) {
    const double a = degrees * std::numbers::pi / 180;
    const int x = static_cast<int>(std::lround(PIVOT_X + along * std::sin(a)));
    const int y = static_cast<int>(std::lround(PIVOT_Y - along * std::cos(a)));
    pixbase::ScreenLock lock;
    return pixbase::ScreenPixels()[y * pixbase::kScreenWidth + x];
  }
  // The main menu at a time, once it has painted that time.
  void ShowHomeAt(std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
    ASSERT_TRUE(simulator_.SetClock({2024, 9, 17, hour, minute, true, false, second}));
    const std::uint32_t before = ScreenFramesOf(kMainMenuScreen);
    simulator_.SetMode(0x10);
    ASSERT_TRUE(AwaitScreenFrames(kMainMenuScreen, before + 1)) << "the main menu painted at the new time";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the last paint of the frame
  }
};

TEST_F(HomeClockUnitTest, AtTenThirtyFiveFortyTheThreeHandsPointApartFromThePivot) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  const double hour = (10 + 35 / 60.0) * 30, minute = (35 + 40 / 60.0) * 6, second = 40 * 6;
  struct Hand {
    const char* name;
    double degrees, length;
  } hands[] = {{"hour", hour, HOUR_LENGTH}, {"minute", minute, MINUTE_LENGTH}, {"second", second, SECOND_LENGTH}};
  // At noon every hand points up: where the hands will point at 10:35:40 the dial shows through.
  ShowHomeAt(12, 0, 0);
  std::vector<std::uint16_t> tipsAtNoon, oppositeAtNoon;
  for (const Hand& hand : hands) {
    tipsAtNoon.push_back(PixelAt(hand.degrees, hand.length * 0.7));
    oppositeAtNoon.push_back(PixelAt(hand.degrees + 180, hand.length * 0.5));
  }
  ShowHomeAt(10, 35, 40);
  std::vector<std::uint16_t> tips;
  for (std::size_t i = 0; i < std::size(hands); ++i) {
    SCOPED_TRACE(hands[i].name);
    tips.push_back(PixelAt(hands[i].degrees, hands[i].length * 0.7));
    EXPECT_NE(tips.back(), tipsAtNoon[i]) << "the hand lies where its time points";
    EXPECT_EQ(PixelAt(hands[i].degrees + 180, hands[i].length * 0.5), oppositeAtNoon[i])
        << "nothing of the hand on the other side of the pivot";
  }
  EXPECT_NE(tips[0], tips[1]) << "the hour and the minute hands look different";
}

}  // namespace
}  // namespace corvane_testing
