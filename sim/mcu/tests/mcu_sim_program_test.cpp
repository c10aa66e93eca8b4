// mcu-sim as the unit runs it: a process beside the unit's programs, not among them.
#include <signal.h>
#include <spawn.h>

#include <algorithm>

#include "platform/kernel/process.h"
#include "platform/kernel/unique_handle.h"
#include "sim/mcu/control_client.h"
#include "sim/mcu/tests/simulator_fixture.h"

extern char** environ;

namespace sim::mcu::testing {
namespace {

bool Listed(std::uint32_t pid) {
  std::vector<kernel::ProcessEntry> processes;
  EXPECT_TRUE(kernel::SnapshotProcesses(&processes));
  return std::ranges::any_of(processes, [&](const kernel::ProcessEntry& entry) { return entry.processId == pid; });
}

using McuSimProgramTest = SimulatorTest;

TEST_F(McuSimProgramTest, StartedByTheUnitItServesUnlistedAndEndsOnSigterm) {
  kernel::ProcessInfo info;
  kernel::StartOptions options;
  options.suspended = false;
  options.platformService = true;  // as the unit's boot starts its peers
  ASSERT_TRUE(kernel::StartHostProcess(MCU_SIM_PROGRAM, u"--upgrade", options, &info));
  ASSERT_TRUE(WaitForSimulator(kMustHappenMs));
  EXPECT_EQ(RecordArea(), AreaHolding({0x5A, 0x00}));
  EXPECT_FALSE(Listed(info.processId)) << "a snapshot lists only the unit's programs";
  EXPECT_TRUE(SetMode(0x10).ok);

  ASSERT_EQ(::kill(static_cast<pid_t>(info.processId), SIGTERM), 0);
  EXPECT_EQ(devices::testing::AwaitExit(info), 0u);
  EXPECT_FALSE(WaitForSimulator(0)) << "it no longer serves";
}

TEST_F(McuSimProgramTest, StartedByHandItAttachesUnlistedAndEndsOnSigint) {
  // As a developer starts it beside a running unit: by itself, with the unit root in UNIT_ROOT.
  ASSERT_EQ(::setenv("UNIT_ROOT", unit_.root().c_str(), 1), 0);
  pid_t pid = 0;
  const char* argv[] = {MCU_SIM_PROGRAM, "--boot-byte", "0x59", nullptr};
  ASSERT_EQ(::posix_spawn(&pid, MCU_SIM_PROGRAM, nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  ASSERT_TRUE(WaitForSimulator(kMustHappenMs));
  EXPECT_EQ(RecordArea(), AreaHolding({0x59, 0x00}));
  EXPECT_FALSE(Listed(static_cast<std::uint32_t>(pid)));

  // Attached, it is a process of the unit's table all the same: its end is seen as any other's
  // (and the unit's keeper, which reaps it, is this test's process: no waitpid here).
  const kernel::UniqueHandle process(kernel::OpenProcess(static_cast<std::uint32_t>(pid)));
  ASSERT_TRUE(process);
  ASSERT_EQ(::kill(pid, SIGINT), 0);
  ASSERT_EQ(kernel::WaitForObject(process.get(), kMustHappenMs), kernel::kWaitObject0);
  std::uint32_t code = 1;
  EXPECT_TRUE(kernel::GetExitCode(process.get(), &code));
  EXPECT_EQ(code, 0u);
}

TEST_F(McuSimProgramTest, BadOptionsEndItAtOnce) {
  kernel::ProcessInfo info;
  kernel::StartOptions options;
  options.suspended = false;
  options.platformService = true;
  ASSERT_TRUE(kernel::StartHostProcess(MCU_SIM_PROGRAM, u"--fast", options, &info));
  EXPECT_EQ(devices::testing::AwaitExit(info), 2u);
  EXPECT_FALSE(WaitForSimulator(0));
}

}  // namespace
}  // namespace sim::mcu::testing
