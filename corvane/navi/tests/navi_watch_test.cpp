// The watch of the navigation program on every frame: its end is noticed by a wait on the process
// kept from its start, whatever its exit code, told to the microcontroller once, and the next
// start begins clean.
#include "corvane/navi/navi_watch.h"

#include "corvane/front_program.h"
#include "corvane/navi/navi_processes.h"
#include "corvane/navi/tests/navi_fixture.h"
#include "platform/win/platform_calls.h"
#include "sim/navi/control_client.h"

namespace corvane_testing {
namespace {

class NaviWatchTest : public NaviTest {
 protected:
  // Starts the navigation program and waits until it is in front.
  void StartNavi() {
    Launcher().State.NaviStartRequested = 1;
    RunStart();
    ASSERT_EQ(Launcher().State.NaviRunning.load(), 1u);
    ASSERT_EQ(ReadFrontPrograms().Current, PROGRAM_NAVIGATION);
  }

  static std::size_t NaviEndCalls() {
    const std::array<std::uint32_t, 4> call{0, 0x40A, 1, 0};
    std::size_t count = 0;
    for (const auto& made : win::RecordedPlatformCalls()) count += made == call;
    return count;
  }
};

TEST_F(NaviWatchTest, AnEndedNavigationProgramIsToldOnceWhateverItsExitCode) {
  // 259 is the code a running process reports: the end is seen all the same.
  for (const std::uint32_t exitCode : {0u, 259u, 7u}) {
    SCOPED_TRACE(exitCode);
    StartNavi();
    const kernel::Handle navi = kernel::OpenProcess(Launcher().State.m_dwCurNaviProcessId);
    const std::size_t endedBefore = CommandsLike(kNaviEnded);
    const std::size_t callsBefore = NaviEndCalls();

    WatchNaviProcess();
    EXPECT_EQ(CommandsLike(kNaviEnded), endedBefore) << "it runs: nothing";

    ASSERT_TRUE(sim::navi::Exit(exitCode).ok);
    ASSERT_TRUE(Ends(navi));
    WatchNaviProcess();
    WatchNaviProcess();  // the next frame: it is gone already
    EXPECT_EQ(CommandsLike(kNaviEnded), endedBefore + 1) << "[FE 12] once";
    EXPECT_EQ(NaviEndCalls(), callsBefore + 1);
    EXPECT_EQ(LogLinesWith("[CORVANE] m_dwCurNaviProcessId be closed!!!! " +
                           std::to_string(static_cast<std::int32_t>(exitCode)))
                  .size(),
              1u);
    const AppSlot& slot = *SlotOf(PROGRAM_NAVIGATION);
    EXPECT_EQ(slot.Process, kernel::kNoHandle) << "its handles are closed";
    EXPECT_EQ(slot.ProcessId, 0u);
    EXPECT_EQ(Launcher().State.m_dwCurNaviProcessId.load(), 0u);
    EXPECT_EQ(Launcher().State.NaviWindow.load(), win::kNoWindow) << "its window is forgotten";
    EXPECT_EQ(Launcher().State.NaviRunning.load(), 0u);
    EXPECT_EQ(Launcher().State.NaviStartRequested.load(), 0u);
    EXPECT_EQ(ReadFrontPrograms().Current, PROGRAM_NONE) << "the next 0xFE finds none in front";
    EXPECT_EQ(Launcher().MasterConfig.FlagWord & SYSFLAG_NAVI_STARTED, 0u);
    SystemConfig saved{};
    const Bytes bytes = ReadHostFile(Host("NandStore/SysData.dat"));
    ASSERT_EQ(bytes.size(), sizeof saved);
    std::memcpy(&saved, bytes.data(), sizeof saved);
    EXPECT_EQ(saved.FlagWord & SYSFLAG_NAVI_STARTED, 0u) << "saved";
    kernel::CloseHandle(navi);
  }
  EXPECT_EQ(CommandsLike(kNaviNotAvailable), 0u) << "every new start ran";
}

TEST_F(NaviWatchTest, NothingIsWatchedWhileAStartRuns) {
  const kernel::ProcessInfo ended = HungProcess();
  ASSERT_TRUE(kernel::TerminateProcess(ended.process, 1));
  ASSERT_TRUE(Ends(ended.process));
  KeepNaviProcess(ended);
  Launcher().State.NaviStartRequested = 1;
  WatchNaviProcess();
  EXPECT_EQ(CommandsLike(kNaviEnded), 0u);
  EXPECT_EQ(Launcher().State.m_dwCurNaviProcessId.load(), ended.processId) << "the start owns it";
  Launcher().State.NaviStartRequested = 0;
  WatchNaviProcess();
  EXPECT_EQ(CommandsLike(kNaviEnded), 1u);
}

}  // namespace
}  // namespace corvane_testing
