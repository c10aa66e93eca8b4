// The inputs kept for the launcher's fuzz target, replayed on a launcher with no programs started:
// its seeds and every input that once made it fail.
#include "corvane/fuzz/launcher_inputs.h"
#include "corvane/tests/launcher_fixture.h"
#include "platform/fs/tests/kept_fuzz_inputs.h"

namespace corvane_testing {
namespace {

class LauncherFuzzInputs : public LauncherTest {};

TEST_F(LauncherFuzzInputs, EveryKeptInputIsTakenWithoutAFault) {
  ResetLauncherShared();
  ASSERT_TRUE(corvane_fuzz::SetUpLauncher());
  corvane_fuzz::StandInMovix movix;
  fs::testing::ReplayKeptFuzzInputs("corvane", "launcher_inputs", corvane_fuzz::ReadLauncherInputs);
}

}  // namespace
}  // namespace corvane_testing
