// The launcher killed while it backs up the touch calibration into "\NandStore\desktop.ini": the
// file is missing (the backup had not begun) or holds one calibration whole.
#include <gtest/gtest.h>

#include "corvane/start_up/touch_calibration_backup.h"
#include "corvane/tests/unit_fixture.h"
#include "platform/fs/registry.h"
#include "platform/fs/tests/kill_harness.h"
#include "platform/win/touch_calibration.h"

namespace corvane_testing {
namespace {

class TouchBackupKillTest : public UnitTest {};

Bytes Utf16(std::u16string_view text) {
  Bytes bytes;
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

TEST_F(TouchBackupKillTest, AKilledBackupLeavesNoFileOrAWholeOne) {
  const std::u16string calibrations[] = {u"401,239 82,50 79,430 718,433 721,47",
                                         u"399,241 78,46 81,434 722,431 719,49 " + std::u16string(180, u' ')};
  const stdfs::path path = Host("NandStore/desktop.ini");
  std::vector<std::string> others;
  for (const auto& entry : stdfs::directory_iterator(Host("NandStore"))) {
    if (entry.path() != path) others.push_back(entry.path().filename().string());
  }
  // Each backup starts from a unit without the file, as the first start after a calibration.
  fs::testing::ExpectNoDamage(
      {.rounds = fs::testing::KillRounds(100),
       .seed = 2207,
       .write =
           [&](unsigned n) {
             fs::RegistryKey::Create(win::kTouchKey)->WriteString(win::kCalibrationValue, calibrations[n % 2]);
             stdfs::remove(path);
             BackupTouchCalibration();
           },
       .check = [&]() -> std::string {
         if (!stdfs::exists(path)) return {};
         return fs::testing::FindFileFault(path.string(), {Utf16(calibrations[0]), Utf16(calibrations[1])}, others);
       }});
}

}  // namespace
}  // namespace corvane_testing
