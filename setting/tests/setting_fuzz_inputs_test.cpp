// The inputs kept for Setting's fuzz target, replayed with the sample skin: its seeds and every
// input that once made it fail.
#include "platform/fs/tests/kept_fuzz_inputs.h"
#include "platform/kernel/clock.h"
#include "setting/fuzz/setting_inputs.h"
#include "setting/tests/setting_fixture.h"

namespace setting_testing {
namespace {

class SettingFuzzInputs : public SettingTest {
 protected:
  void TearDown() override {
    kernel::ReleaseClock();
    SettingTest::TearDown();
  }
};

TEST_F(SettingFuzzInputs, EveryKeptInputIsTakenAndPaintedWithoutAFault) {
  const char* build = std::getenv("UNIT_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  ASSERT_TRUE(setting_fuzz::SetUpSetting(std::string(build) + "/skin/out"));
  fs::testing::ReplayKeptFuzzInputs("setting", "setting_inputs", setting_fuzz::ReadSettingInputs);
}

}  // namespace
}  // namespace setting_testing
