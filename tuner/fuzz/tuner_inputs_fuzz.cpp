// Any bytes as a run of Tuner's frames, each followed by a paint.
#include <cstdlib>

#include "framework/debug_out.h"
#include "framework/fuzz/quiet_test_unit.h"
#include "tuner/fuzz/tuner_inputs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  program_fuzz::UseQuietTestUnit();
  tuner_fuzz::SetUpTuner(SAMPLE_SKIN_DIR);
  SetDebugOutSink([](std::u16string_view) {});  // bad input is the point; its debug lines are not
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  tuner_fuzz::ReadTunerInputs({data, size});
  return 0;
}
