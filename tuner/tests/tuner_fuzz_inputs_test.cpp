// The inputs kept for Tuner's fuzz target, replayed with the sample skin: its seeds and every input
// that once made it fail.
#include "platform/fs/tests/kept_fuzz_inputs.h"
#include "platform/kernel/clock.h"
#include "tuner/fuzz/tuner_inputs.h"
#include "tuner/tests/tuner_fixture.h"

namespace tuner_testing {
namespace {

class TunerFuzzInputs : public TunerTest {
 protected:
  void TearDown() override {
    kernel::ReleaseClock();
    SetTextTextureMaker(nullptr);
    TunerTest::TearDown();
  }
};

TEST_F(TunerFuzzInputs, EveryKeptInputIsTakenAndPaintedWithoutAFault) {
  tuner_fuzz::SetUpTuner(BuildDir() + "/skin/out");
  fs::testing::ReplayKeptFuzzInputs("tuner", "tuner_inputs", tuner_fuzz::ReadTunerInputs);
}

}  // namespace
}  // namespace tuner_testing
