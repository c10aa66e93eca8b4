#pragma once
// A fresh unit with the sample card's navigation program (the stand-in Navi.exe) and the launcher's
// state made in this process as its start-up makes it: "CommMapFile", "IRC1:" served by the
// microcontroller simulator, and the sample configuration naming "\Storage Card\Navi\Navi.exe".
// The stand-in started by the launcher (without a command line) takes its options from the
// environment; a test sets them with StandInOptions.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "corvane/comm_map_file.h"
#include "corvane/launcher_devices.h"
#include "corvane/navi/navi_start.h"
#include "corvane/tests/sleeping_process.h"
#include "corvane/tests/unit_fixture.h"
#include "platform/kernel/process.h"
#include "platform/win/window.h"
#include "sim/mcu/simulator.h"
#include "sim/navi/program_options.h"
#include "sim/navi/standin_names.h"
#include "sim/navi/standin_record.h"
#include "sim/unit/sample_config.h"

namespace corvane_testing {

class NaviTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    ::unsetenv(sim::navi::kOptionsVariable);
    std::string problem;
    ASSERT_TRUE(simulator_.Start({}, &problem)) << problem;
    ASSERT_EQ(OpenCommMapFile(), CommMapOpen::Mapped);
    OpenLauncherDevices();
    const Bytes sample = unitsim::SampleSystemConfig();
    ASSERT_EQ(sample.size(), sizeof(SystemConfig));
    std::memcpy(&Launcher().MasterConfig, sample.data(), sample.size());
    record_ = std::make_unique<sim::navi::RecordView>();
    ASSERT_TRUE(record_->ok());
  }
  void TearDown() override {
    kernel::ReleaseClock();
    ::unsetenv(sim::navi::kOptionsVariable);
    record_.reset();
    UnitTest::TearDown();
  }

  static void StandInOptions(const char* options) { ::setenv(sim::navi::kOptionsVariable, options, 1); }

  // The McuCommands the simulator received so far.
  std::vector<Bytes> CommandBytes() const {
    std::vector<Bytes> commands;
    for (const sim::mcu::CommandRecord& record : simulator_.Commands()) commands.push_back(record.bytes);
    return commands;
  }
  // Counts `command` among everything the finished writes sent.
  std::size_t CommandsLike(const Bytes& command) {
    EXPECT_TRUE(simulator_.TakeWhatWasSent(kMustHappenMs)) << "the simulator took no messages";
    std::size_t count = 0;
    for (const Bytes& bytes : CommandBytes()) count += bytes == command;
    return count;
  }

  // The unit's processes made from `image` ("Navi.exe").
  static std::vector<std::uint32_t> ProcessesOf(std::u16string_view image) {
    std::vector<kernel::ProcessEntry> processes;
    EXPECT_TRUE(kernel::SnapshotProcesses(&processes));
    std::vector<std::uint32_t> ids;
    for (const kernel::ProcessEntry& process : processes) {
      if (process.image == image) ids.push_back(process.processId);
    }
    return ids;
  }

  static bool Running(kernel::Handle process) { return kernel::WaitForObject(process, 0) == kernel::kWaitTimeout; }
  static bool Ends(kernel::Handle process) {
    return kernel::WaitForObject(process, kMustHappenMs) == kernel::kWaitObject0;
  }

  // A process of the unit that never runs a line (held suspended).
  static kernel::ProcessInfo HungProcess() { return SleepingProcess(true); }

  // Runs the navigation start and, when `clockSteps` is given, moves the taken-over unit clock on
  // by that many milliseconds at a time until the start returns.
  void RunStart(std::uint32_t clockStepMs = 0) {
    Call start([] { RunNaviStart(); });
    if (clockStepMs == 0) {
      ASSERT_TRUE(start.Returned());
      return;
    }
    for (int step = 0; step < 4000 && !start.ReturnedWithin(std::chrono::milliseconds(2)); ++step) {
      kernel::AdvanceClock(clockStepMs);
    }
    ASSERT_TRUE(start.ReturnedWithin(std::chrono::milliseconds(0))) << "the start did not end";
  }

  // Waits until the start created the navigation process; its id (0 when it never came).
  static std::uint32_t AwaitNaviProcessId() {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (std::chrono::steady_clock::now() < deadline) {
      if (const std::uint32_t id = Launcher().State.m_dwCurNaviProcessId) return id;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
  }

  const sim::navi::StandInRecord& record() const { return record_->record(); }

  sim::mcu::McuSimulator simulator_;
  std::unique_ptr<sim::navi::RecordView> record_;
};

inline const Bytes kNaviNotAvailable{0x08, 0x10};
inline const Bytes kNaviEnded{0xFE, 0x12};

}  // namespace corvane_testing
