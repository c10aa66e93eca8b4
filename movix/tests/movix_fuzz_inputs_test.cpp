// The inputs kept for Movix's fuzz target, replayed with the sample skin and the scripted camera:
// its seeds and every input that once made it fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/debug_out.h"
#include "movix/fuzz/movix_inputs.h"
#include "platform/fs/tests/kept_fuzz_inputs.h"
#include "platform/kernel/scoped_test_unit.h"

namespace movix_testing {
namespace {

class MovixFuzzInputs : public ::testing::Test {
 protected:
  void TearDown() override {
    camera_.Stop();
    movix::ResetMovixState();
    SetTextTextureMaker(nullptr);
    ResetCommLink();
    SetDebugOutSink(nullptr);
  }

  kernel::ScopedTestUnit unit_;
  movix_fuzz::ScriptedCamera camera_;
};

TEST_F(MovixFuzzInputs, EveryKeptInputIsTakenAndPaintedWithoutAFault) {
  ASSERT_TRUE(unit_.ok());
  const char* build = std::getenv("UNIT_BUILD_DIR");
  ASSERT_NE(build, nullptr);
  SetDebugOutSink([](std::u16string_view) {});
  movix_fuzz::SetUpMovix(std::string(build) + "/skin/out", camera_);
  const program_fuzz::MovedClock clock(program_fuzz::ClockWaits::Jump);
  fs::testing::ReplayKeptFuzzInputs("movix", "movix_inputs",
                                    [&](std::span<const std::uint8_t> bytes) { movix_fuzz::ReadMovixInputs(bytes, camera_); });
}

}  // namespace
}  // namespace movix_testing
