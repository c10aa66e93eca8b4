// A booted unit: the touch calibration started from the general screen's tab 1, and a mode change
// of the microcontroller while it runs. The launcher ends the calibration with the Escape key,
// Setting answers its hide although its redraw thread is paused, and Setting reports the end.
#include <chrono>
#include <thread>

#include "corvane/tests/boot_fixture.h"
#include "setting/tests/unit_screens.h"
#include "platform/pixbase/screen.h"
#include "platform/win/input.h"

namespace corvane_testing {
namespace {

class GeneralCalibrationUnitTest : public BootTest {
 protected:
  void SendModeFrame(std::uint8_t code) {
    std::vector<std::uint8_t> fromModeCode(200, 0);
    fromModeCode[0] = code;
    ASSERT_TRUE(simulator_.SendFrame(fromModeCode));
  }
  template <typename Condition>
  static bool AwaitThat(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (std::chrono::steady_clock::now() < deadline) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  static std::string FrontWindow() {
    const std::optional<win::WindowInfo> front = win::QueryWindow(win::ForegroundWindow());
    return front ? "in front: " + fs::ToUtf8(front->className) + " \"" + fs::ToUtf8(front->title) + "\"" : "nothing in front";
  }
  static bool CalibrationInFront() {
    const std::optional<win::WindowInfo> front = win::QueryWindow(win::ForegroundWindow());
    return front && front->className == u"platform.touch-calibration";
  }
};

TEST_F(GeneralCalibrationUnitTest, AModeChangeDuringTheCalibrationEndsItAndTheNewProgramComes) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  SendModeFrame(0x60);
  ASSERT_TRUE(AwaitScreenFrames(kGeneralScreen, kGeneralEntryFrames)) << "the general screen's entry";
  Tap(500, 85 + 80 * 3 + 40);  // row 4: the calibration question
  ASSERT_TRUE(AwaitCommand({0xC0, 0x14}));  // the question's buttons answer from now on
  Tap(196 + 100, 90 + 250);  // OK
  ASSERT_TRUE(AwaitCommand({0x08, 0xFF}));
  ASSERT_TRUE(AwaitThat([] { return (PublishedConfig().FlagWord & SYSFLAG_TOUCH_CALIBRATION) != 0; }))
      << "the launcher never heard of the calibration (0x107)";
  ASSERT_TRUE(AwaitState(CalibrationInFront, FrontWindow, "the calibration screen in front")) << [&] {
    std::string log;
    for (const std::string& line : LogLines()) log += line + "\n";
    return log;
  }();

  SendModeFrame(0x20);  // the radio
  ASSERT_TRUE(AwaitInFront(u"Tuner")) << "the switch hung behind the calibration";
  EXPECT_TRUE(AwaitThat([] { return Map().Command.Code == 0x108u; })) << "Setting reports the calibration's end";
  EXPECT_FALSE(CalibrationInFront());
  EXPECT_TRUE(AwaitThat([] { return (PublishedConfig().FlagWord & SYSFLAG_TOUCH_CALIBRATION) == 0; }));
}

}  // namespace
}  // namespace corvane_testing
