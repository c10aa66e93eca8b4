// The inputs kept for BlueTooth's fuzz target, replayed with the sample skin: its seeds and every
// input that once made it fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bluetooth/fuzz/bluetooth_inputs.h"
#include "framework/debug_out.h"
#include "platform/fs/tests/kept_fuzz_inputs.h"
#include "platform/kernel/scoped_test_unit.h"

namespace bluetooth::testing {
namespace {

class BluetoothFuzzInputs : public ::testing::Test {
 protected:
  void TearDown() override {
    SetTextTextureMaker(nullptr);
    CommLink().CommMap = nullptr;
    SetDebugOutSink(nullptr);
  }

  kernel::ScopedTestUnit unit_;
};

TEST_F(BluetoothFuzzInputs, EveryKeptInputIsTakenAndPaintedWithoutAFault) {
  ASSERT_TRUE(unit_.ok());
  const char* build = std::getenv("UNIT_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  SetDebugOutSink([](std::u16string_view) {});
  bluetooth_fuzz::SetUpBluetooth(std::string(build) + "/skin/out");
  const program_fuzz::MovedClock clock(program_fuzz::ClockWaits::Jump);
  fs::testing::ReplayKeptFuzzInputs("bluetooth", "bluetooth_inputs", bluetooth_fuzz::ReadBluetoothInputs);
}

}  // namespace
}  // namespace bluetooth::testing
