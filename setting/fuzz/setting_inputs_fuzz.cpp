// Any bytes as Setting's icon order file and a run of frames, each followed by a paint.
#include <cstdlib>

#include "framework/debug_out.h"
#include "framework/fuzz/quiet_test_unit.h"
#include "setting/fuzz/setting_inputs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  program_fuzz::UseQuietTestUnit();
  if (!setting_fuzz::SetUpSetting(SAMPLE_SKIN_DIR)) std::abort();
  SetDebugOutSink([](std::u16string_view) {});  // bad input is the point; its debug lines are not
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  setting_fuzz::ReadSettingInputs({data, size});
  return 0;
}
