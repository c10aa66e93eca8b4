// The navigation start from the configured path on the sample card: the program in front, its
// window, the flags and the configuration file, and each way the start can fail.
#include <chrono>

#include "corvane/front_program.h"
#include "corvane/navi/tests/navi_fixture.h"
#include "corvane/system_config.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/display_state.h"

namespace corvane_testing {
namespace {

// The helpers compare three views of one start: the launcher's state in memory, the SysData.dat it
// wrote, and the recorded display calls. ExpectNaviInFront gathers the checks for a start that
// succeeded; the failing starts check their own results in each test.
class NaviStartTest : public NaviTest {
 protected:
  // SysData.dat as the start left it.
  SystemConfig SavedConfig() const {
    const Bytes bytes = ReadHostFile(Host("NandStore/SysData.dat"));
    SystemConfig config{};
    // The bytes are copied only when the file has exactly the struct's size. A missing or cut-off
    // file therefore yields a default config, never a partly filled one.
    if (bytes.size() == sizeof config) std::memcpy(&config, bytes.data(), sizeof config);
    return config;
  }

  static std::vector<pixbase::DisplayCall> HardwareWindowCalls() {
    std::vector<pixbase::DisplayCall> calls;
    for (const pixbase::DisplayCall& call : pixbase::RecentDisplayCalls(pixbase::ReadDisplayState())) {
      // Only the hardware window calls are kept, in the order of the record, so a test can count
      // back from the end to the latest ones.
      if (call.kind == pixbase::DisplayCallKind::HardwareWindow) calls.push_back(call);
    }
    return calls;
  }

  void ExpectNaviInFront() {
    const AppSlot& slot = *SlotOf(PROGRAM_NAVIGATION);
    EXPECT_EQ(Launcher().State.NaviRunning.load(), 1u);
    EXPECT_NE(slot.ProcessId, 0u);
    EXPECT_EQ(Launcher().State.m_dwCurNaviProcessId.load(), slot.ProcessId) << "the id of its creation";
    // Comparing with a one-element list checks two things at once: the slot's process runs, and no
    // second Navi.exe was started beside it.
    EXPECT_EQ(ProcessesOf(u"Navi.exe"), std::vector<std::uint32_t>{slot.ProcessId});
    const win::Hwnd window = Launcher().State.NaviWindow;
    // A failed ASSERT leaves only this helper, not the test that called it. It stops here because
    // the checks below need a real window, and the next ASSERT guards the reads through info.
    ASSERT_NE(window, win::kNoWindow);
    EXPECT_EQ(window, record().window.load()) << "the stand-in's own window";
    const std::optional<win::WindowInfo> info = win::QueryWindow(window);
    ASSERT_TRUE(info);
    EXPECT_EQ(win::ForegroundWindow(), window);
    EXPECT_TRUE(info->topmost && info->shown && info->enabled);
    EXPECT_EQ(info->width, 800);
    EXPECT_EQ(ReadFrontPrograms().Current, PROGRAM_NAVIGATION);
    // The flag is checked in memory and again in the file, so a start that sets it without saving
    // the config fails on the second check.
    EXPECT_NE(Launcher().MasterConfig.FlagWord & SYSFLAG_NAVI_STARTED, 0u);
    EXPECT_NE(SavedConfig().FlagWord & SYSFLAG_NAVI_STARTED, 0u) << "saved";
    EXPECT_EQ(CommandsLike(kNaviNotAvailable), 0u);
    EXPECT_EQ(Launcher().State.NaviStartRequested.load(), 0u);
  }
};

TEST_F(NaviStartTest, AValidPathStartsTheProgramAndBringsItsWindowToTheFront) {
  SetCurrentProgram(PROGRAM_TUNER);
  Launcher().State.NaviStartRequested = 1;
  RunStart();
  ExpectNaviInFront();
  EXPECT_EQ(ReadFrontPrograms().Previous, PROGRAM_TUNER);
  const std::vector<pixbase::DisplayCall> calls = HardwareWindowCalls();
  // With fewer than two calls, size() - 2 would wrap round to a huge index. The last two calls are
  // compared because earlier ones may stand before them: first (0, 0), then (1, 1).
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2].first, 0u);
  EXPECT_EQ(calls[calls.size() - 2].second, 0u);
  EXPECT_EQ(calls.back().first, 1u);
  EXPECT_EQ(calls.back().second, 1u);
  EXPECT_TRUE(LogLinesWith("NaviAppRun--").empty());
}

TEST_F(NaviStartTest, AWindowThatComesLateIsWaitedFor) {
  StandInOptions("--window-delay 300");
  const std::uint32_t begin = kernel::TickCount();
  RunStart();
  // The window appears only after 300 ms, so a shorter time would mean that the start returned
  // without waiting for it. The unsigned difference stays right even if the tick count wraps.
  EXPECT_GE(kernel::TickCount() - begin, 300u);
  ExpectNaviInFront();
}

TEST_F(NaviStartTest, AStartThatCannotRunLeavesNoProgramInFrontAndTellsTheMicrocontroller) {
  const struct {
    const char* name;
    std::u16string path;
    bool pathValid;
    const char* line;  // the debug line it gives, if any
  } cases[] = {
      {"no such file", u"\\Storage Card\\Navi\\Gone.exe", true, "[Corvane] NaviAppRun--CreateProcess fail!!!"},
      {"path not valid", std::u16string(unitsim::kSampleNaviPath), false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SystemConfig& config = Launcher().MasterConfig;
    // The copy below writes no terminator. Clearing the whole array first supplies it, and also
    // removes the tail of the previous case's path when the new one is shorter.
    std::fill(std::begin(config.NaviPath), std::end(config.NaviPath), u'\0');
    std::copy(c.path.begin(), c.path.end(), config.NaviPath);
    // Only the valid bit changes and the other flags keep their values. The second case uses the
    // sample card's own path, so the cleared bit alone must make the start fail.
    config.FlagWord =
        c.pathValid ? (config.FlagWord | SYSFLAG_NAVI_PATH_VALID) : (config.FlagWord & ~SYSFLAG_NAVI_PATH_VALID);
    // The commands add up over both cases, so each case is measured against its own starting
    // count: one more after the first, and one more again after the second.
    const std::size_t notAvailableBefore = CommandsLike(kNaviNotAvailable);
    SetCurrentProgram(PROGRAM_SETTING);
    Launcher().State.NaviStartRequested = 1;
    RunStart();
    EXPECT_EQ(CommandsLike(kNaviNotAvailable), notAvailableBefore + 1) << "[08 10] once";
    EXPECT_EQ(ReadFrontPrograms().Current, PROGRAM_NONE);
    EXPECT_EQ(Launcher().State.NaviRunning.load(), 0u);
    EXPECT_EQ(Launcher().State.m_dwCurNaviProcessId.load(), 0u);
    EXPECT_EQ(Launcher().State.NaviWindow.load(), win::kNoWindow);
    EXPECT_EQ(Launcher().State.NaviStartRequested.load(), 0u);
    EXPECT_EQ(config.FlagWord & SYSFLAG_NAVI_STARTED, 0u);
    EXPECT_TRUE(ProcessesOf(u"Navi.exe").empty());
    EXPECT_TRUE(ProcessesOf(u"Gone.exe").empty());
    if (c.line) {
      EXPECT_EQ(LogLinesWith(c.line).size(), 1u);
    }
  }
  EXPECT_EQ(CommandsLike(kNaviEnded), 0u);
}

TEST_F(NaviStartTest, NoWindowWithinTenSecondsEndsTheProcessesStartedSinceTheBoot) {
  const kernel::ProcessInfo bootProgram = HungProcess();
  // The snapshot is taken between the two processes. That order is what makes bootProgram part of
  // the boot and startedSince a later arrival, which the checks at the end rely on.
  Launcher().State.Processes.BootCount = EnumerateProc(Launcher().State.Processes);
  const kernel::ProcessInfo startedSince = HungProcess();
  StandInOptions("--no-window");
  // The clock is taken over before begin is read, so the measured time is what the loop below
  // advances and not the real time the test needs.
  kernel::TakeOverClock();
  const std::uint32_t begin = kernel::TickCount();
  SetCurrentProgram(PROGRAM_SETTING);
  Launcher().State.NaviStartRequested = 1;

  Call start([] { RunNaviStart(); });
  // The program runs before the unit's clock moves: keep a handle to see its end.
  const std::uint32_t naviId = AwaitNaviProcessId();
  ASSERT_NE(naviId, 0u);
  const kernel::Handle navi = kernel::OpenProcess(naviId);
  // Each round gives the start up to 2 ms of real time, then moves the unit's clock by 100 ms. The
  // 400 rounds cap this at 40,000 ms of unit time, so a start that never returns fails the ASSERT
  // below instead of looping forever.
  for (int step = 0; step < 400 && !start.ReturnedWithin(std::chrono::milliseconds(2)); ++step) {
    kernel::AdvanceClock(100);
  }
  ASSERT_TRUE(start.ReturnedWithin(std::chrono::milliseconds(0))) << "the start did not end";
  EXPECT_GE(kernel::TickCount() - begin, NAVI_WINDOW_SEARCH_LIMIT_MS);
  // The clock moves in steps of 100 ms, so the end cannot be met to the millisecond; the upper
  // bound leaves room for ten steps.
  EXPECT_LT(kernel::TickCount() - begin, NAVI_WINDOW_SEARCH_LIMIT_MS + 1000);
  kernel::ReleaseClock();

  EXPECT_TRUE(Ends(navi)) << "the navigation program was ended";
  EXPECT_TRUE(Ends(startedSince.process)) << "so was what came since the boot";
  EXPECT_TRUE(Running(bootProgram.process)) << "the boot snapshot's processes stay";
  EXPECT_EQ(CommandsLike(kNaviNotAvailable), 1u);
  EXPECT_EQ(CommandsLike(kNaviEnded), 0u) << "a start that failed is no end of a running program";
  EXPECT_EQ(ReadFrontPrograms().Current, PROGRAM_NONE);
  EXPECT_EQ(Launcher().State.m_dwCurNaviProcessId.load(), 0u);
  EXPECT_EQ(SlotOf(PROGRAM_NAVIGATION)->Process, kernel::kNoHandle) << "its handles are closed";
  kernel::CloseHandle(navi);
}

TEST_F(NaviStartTest, AProgramThatEndsBeforeItsWindowCameFailsTheStartAtOnce) {
  StandInOptions("--no-window --exit-after 50 4");
  const std::uint32_t begin = kernel::TickCount();
  RunStart();
  // Staying under the search limit shows that the start noticed the process had ended and did not
  // sit out the whole window search.
  EXPECT_LT(kernel::TickCount() - begin, NAVI_WINDOW_SEARCH_LIMIT_MS);
  EXPECT_EQ(CommandsLike(kNaviNotAvailable), 1u);
  EXPECT_EQ(Launcher().State.m_dwCurNaviProcessId.load(), 0u);
  EXPECT_EQ(ReadFrontPrograms().Current, PROGRAM_NONE);
}

TEST_F(NaviStartTest, ASwitchDuringTheWindowSearchKeepsTheOtherProgramInFront) {
  StandInOptions("--window-delay 300");
  Call start([] { RunNaviStart(); });
  // The start runs in its own call while the test goes on. Waiting for the process id places the
  // switch below after the program's creation, and the 300 ms window delay leaves time to make it
  // before the window appears.
  ASSERT_NE(AwaitNaviProcessId(), 0u);
  SetCurrentProgram(PROGRAM_SETTING);  // the event thread switched to Setting meanwhile
  ASSERT_TRUE(start.Returned());
  EXPECT_EQ(Launcher().State.NaviRunning.load(), 1u);
  EXPECT_NE(Launcher().State.NaviWindow.load(), win::kNoWindow) << "the window is known for the next 0xFE";
  EXPECT_FALSE(win::QueryWindow(Launcher().State.NaviWindow)->topmost) << "it was not brought over Setting";
  EXPECT_EQ(ReadFrontPrograms().Current, PROGRAM_SETTING);
}

}  // namespace
}  // namespace corvane_testing
