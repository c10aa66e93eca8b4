// Any bytes as Movix's inputs: "MovixDvdSub.inf", frames with a paint each and the camera's
// replies on "CIS1:".
#include <cstdlib>

#include "framework/debug_out.h"
#include "framework/fuzz/quiet_test_unit.h"
#include "movix/fuzz/movix_inputs.h"

namespace {
movix_fuzz::ScriptedCamera* camera = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  program_fuzz::UseQuietTestUnit();
  SetDebugOutSink([](std::u16string_view) {});  // bad input is the point; its debug lines are not
  static movix_fuzz::ScriptedCamera scripted;
  camera = &scripted;
  movix_fuzz::SetUpMovix(SAMPLE_SKIN_DIR, scripted);
  static program_fuzz::MovedClock clock(program_fuzz::ClockWaits::Jump);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  movix_fuzz::ReadMovixInputs({data, size}, *camera);
  return 0;
}
