// The touch calibration: five taps store the result, Escape cancels it.
#include "platform/fs/registry.h"
#include "platform/pixbase/screen.h"
#include "platform/win/input.h"
#include "platform/win/tests/driver_window.h"
#include "platform/win/tests/win_test_unit.h"
#include "platform/win/touch_calibration.h"

namespace win::testing {
namespace {

using TouchCalibrationTest = WinUnitTest;

// A missing key and a missing value give the same "(none)", which no stored calibration can look
// like, so a test can compare text without handling the two cases apart.
std::u16string StoredCalibration() {
  auto key = fs::RegistryKey::Open(kTouchKey);
  std::u16string value;
  if (!key || key->ReadString(kCalibrationValue, value) != fs::RegResult::Ok) return u"(none)";
  return value;
}

TEST_F(TouchCalibrationTest, FiveTapsStoreTheirPointsInTargetOrder) {
  const Hwnd setting = MakeWindow(u"Setting", WS_EX_TOPMOST);
  ActivateWindow(setting);
  DriverWindow driver;
  std::optional<WindowInfo> front;
  std::uint16_t centre = 0;
  // The steps are handed over before TouchCalibrate is called, because that call does not return
  // until the taps or Escape end it. This first step looks at the window and the screen before any
  // tap has moved the calibration on.
  driver.Then([&] {
    front = QueryWindow(ForegroundWindow());
    pixbase::ScreenLock lock;
    // Row 240, column 400 of a screen 800 pixels wide: index 192400.
    centre = pixbase::ScreenPixels()[240 * 800 + 400];
  });
  // All five points differ, so the stored text shows both that the tapped positions are kept and
  // that they stay in the order of the taps.
  const int taps[5][2] = {{401, 239}, {82, 50}, {79, 430}, {718, 433}, {721, 47}};
  for (const auto& tap : taps) {
    driver.Then([&] {
      PenPress(tap[0], tap[1]);
      PenRelease(tap[0], tap[1]);
    });
  }
  EXPECT_TRUE(TouchCalibrate());
  ASSERT_TRUE(front);
  EXPECT_EQ(front->className, u"platform.touch-calibration");
  EXPECT_TRUE(front->topmost && front->shown);
  EXPECT_NE(centre, 0) << "the first cross is drawn at the centre";
  EXPECT_EQ(StoredCalibration(), u"401,239 82,50 79,430 718,433 721,47");
  EXPECT_EQ(ParseCalibrationData(StoredCalibration())->at(3), (CalibrationPoint{718, 433}));

  // Pumping first matters: a tap that had been queued for the program's window would not be in the
  // record until it was dispatched, and the check below would pass without proving anything.
  Pump();
  EXPECT_TRUE(TakeSeen(WM_LBUTTONDOWN).empty()) << "the taps went to the calibration, not to the program";
  EXPECT_EQ(ForegroundWindow(), setting) << "activation comes back to the program";
  pixbase::ScreenLock lock;
  EXPECT_EQ(pixbase::ScreenPixels()[240 * 800 + 400], 0) << "the screen shows what it showed before";
}

TEST_F(TouchCalibrationTest, EscapeCancelsAndStoresNothing) {
  MakeWindow(u"Setting");
  DriverWindow driver;
  driver.Then([] {
    PenPress(400, 240);
    PenRelease(400, 240);
  });
  // One tap has been made by now, so this also covers a calibration given up halfway: the point
  // already taken must not be stored.
  driver.Then([] { SendEscapeKey(); });
  EXPECT_FALSE(TouchCalibrate());
  EXPECT_EQ(StoredCalibration(), u"(none)");
}

TEST(CalibrationData, TextRoundTripsAndBadTextIsRefused) {
  const std::array<CalibrationPoint, kCalibrationTargets> points{{{1, 2}, {30, 40}, {500, 6}, {7, 80}, {799, 479}}};
  EXPECT_EQ(FormatCalibrationData(points), u"1,2 30,40 500,6 7,80 799,479");
  EXPECT_EQ(ParseCalibrationData(FormatCalibrationData(points)), points);
  // In order: no text, four points, six points, a doubled space, a wrong separator, a missing last
  // number and a trailing space. The parser takes exactly what the formatter writes and forgives
  // no extra blanks.
  for (const char16_t* bad : {u"", u"1,2 3,4 5,6 7,8", u"1,2 3,4 5,6 7,8 9,10 11,12", u"1,2  3,4 5,6 7,8 9,10",
                              u"1;2 3,4 5,6 7,8 9,10", u"1,2 3,4 5,6 7,8 9,", u"1,2 3,4 5,6 7,8 9,10 "}) {
    EXPECT_FALSE(ParseCalibrationData(bad)) << std::string(bad, bad + std::char_traits<char16_t>::length(bad));
  }
}

}  // namespace
}  // namespace win::testing
