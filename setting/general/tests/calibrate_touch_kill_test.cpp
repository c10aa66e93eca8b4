// Setting killed while a calibration it ran copies the touch driver's value into
// "\NandStore\desktop.ini": the file holds the earlier calibration or the new one, whole.
#include <filesystem>
#include <string>
#include <vector>

#include "framework/tests/skin_test_files.h"
#include "platform/fs/registry.h"
#include "platform/fs/tests/kill_harness.h"
#include "platform/win/input.h"
#include "platform/win/tests/driver_window.h"
#include "platform/win/touch_calibration.h"
#include "setting/general/calibrate_touch.h"
#include "setting/tests/general_fixture.h"

namespace setting_testing {
namespace {

class CalibrateTouchKillTest : public GeneralScreenTest {};

TEST_F(CalibrateTouchKillTest, AKilledCalibrationLeavesTheOldOrTheNewDesktopIni) {
  const std::u16string calibrations[] = {u"401,239 82,50 79,430 718,433 721,47",
                                         u"399,241 78,46 81,434 722,431 719,49 " + std::u16string(180, u' ')};
  fs::testing::FileBytes versions[2];
  for (int k = 0; k < 2; ++k) {
    const std::string bytes = framework_testing::Utf16Bytes(calibrations[k], false);
    versions[k].assign(bytes.begin(), bytes.end());
  }
  const std::filesystem::path path = Host("NandStore/desktop.ini");
  // Each calibration ends as the launcher ends one on a mode change, with the Escape key; the
  // driver's value it copies alternates between the two.
  const auto calibrate = [&](unsigned n) {
    fs::RegistryKey::Create(win::kTouchKey)->WriteString(win::kCalibrationValue, calibrations[n % 2]);
    win::testing::DriverWindow driver;
    driver.Then([] { win::SendEscapeKey(); });
    setting::CalibrateTouchScreen();
  };
  calibrate(0);
  std::vector<std::string> others;
  for (const auto& entry : std::filesystem::directory_iterator(Host("NandStore"))) {
    if (entry.path() != path) others.push_back(entry.path().filename().string());
  }
  fs::testing::ExpectNoDamage({.rounds = fs::testing::KillRounds(100),
                               .seed = 4107,
                               .write = [&](unsigned n) { calibrate(n + 1); },
                               .check = [&] {
                                 return fs::testing::FindFileFault(path.string(), {versions[0], versions[1]}, others);
                               }});
}

}  // namespace
}  // namespace setting_testing
