// Any bytes as a run of the launcher's inputs from outside it (launcher_inputs.h).
#include <cstdlib>
#include <filesystem>

#include "corvane/fuzz/launcher_inputs.h"
#include "framework/debug_out.h"
#include "framework/fuzz/moved_clock.h"
#include "framework/fuzz/quiet_test_unit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every save flushes the disk: a unit root in memory keeps the runs fast.
  if (std::filesystem::is_directory("/dev/shm")) ::setenv("TMPDIR", "/dev/shm", 1);
  program_fuzz::UseQuietTestUnit();
  if (!corvane_fuzz::SetUpLauncher()) std::abort();
  static corvane_fuzz::StandInMovix movix;
  // A status frame's rule sleeps 5 ms, an AV command waits for its answer: on the moved clock no
  // input waits for the host's time.
  static program_fuzz::MovedClock clock;
  SetDebugOutSink([](std::u16string_view) {});  // bad input is the point; its debug lines are not
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  corvane_fuzz::ReadLauncherInputs({data, size});
  return 0;
}
