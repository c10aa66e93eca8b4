// Any bytes as a run of BlueTooth's inputs: the module's bytes, frames with a poll and a paint each,
// and the timers they arm.
#include <cstdlib>

#include "bluetooth/fuzz/bluetooth_inputs.h"
#include "framework/debug_out.h"
#include "framework/fuzz/quiet_test_unit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  program_fuzz::UseQuietTestUnit();
  bluetooth_fuzz::SetUpBluetooth(SAMPLE_SKIN_DIR);
  static program_fuzz::MovedClock clock(program_fuzz::ClockWaits::Jump);
  SetDebugOutSink([](std::u16string_view) {});  // bad input is the point; its debug lines are not
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  bluetooth_fuzz::ReadBluetoothInputs({data, size});
  return 0;
}
