// The memory guard of every frame and the end of the processes the navigation program brought:
// memory that comes back in time ends nothing; memory that stays low ends the navigation program
// and what was started since the boot, never a process of the boot snapshot or a resident program.
#include <algorithm>
#include <cstdio>

#include "corvane/front_program.h"
#include "corvane/navi/memory_guard.h"
#include "corvane/navi/navi_processes.h"
#include "corvane/navi/navi_watch.h"
#include "corvane/tests/launcher_fixture.h"
#include "platform/kernel/memory_status.h"
#include "platform/win/window.h"

namespace corvane_testing {
namespace {

constexpr std::uint64_t kMB = 1ull << 20;

// What the free memory may move by after the test settled it: a few pages that a sleeping process
// takes late (its sanitizer's threads, for one).
constexpr std::uint32_t kSettledDrift = 64 * 1024;

// True when a free-memory figure read after the test set it is the set figure, give or take
// kSettledDrift.
bool NearSet(std::uint64_t figure, std::uint64_t set) {
  return (figure > set ? figure - set : set - figure) <= kSettledDrift;
}

std::string WaitLine(std::uint32_t available) {
  char text[96];
  std::snprintf(text, sizeof text, "\r\n[Corvane] Wait Navigation SW free ram AvailPhys = 0x%08x\r\n", available);
  return text;
}

class MemoryGuardTest : public LauncherTest {
 protected:
  void TearDown() override {
    kernel::ReleaseClock();
    LauncherTest::TearDown();
  }

  // A process of the unit that runs (a sleep of an hour): once it has started, the memory it uses
  // stays as it is.
  static kernel::ProcessInfo RunningProcess() { return SleepingProcess(false); }

  // What the unit's processes use, once it no longer moves (the processes have started).
  static std::uint64_t SettledUse(std::uint64_t total) {
    std::uint64_t used = 0;
    int sameReads = 0;
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (sameReads < 5 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const std::uint64_t now = total - kernel::GetMemoryStatus().availablePhysical;
      sameReads = now == used ? sameReads + 1 : 0;
      used = now;
    }
    return used;
  }

  // Free memory as the guard reads it becomes `available`: what the unit's processes use is
  // measured and the rest taken off as memory in use.
  static void SetFree(std::uint64_t available) {
    const std::uint64_t total = 128 * kMB;
    kernel::SetUnitMemorySize(total);
    kernel::SetMemoryInUse(0);
    const std::uint64_t used = SettledUse(total);
    kernel::SetMemoryInUse(total - used - available);
    ASSERT_TRUE(NearSet(kernel::GetMemoryStatus().availablePhysical, available));
  }

  // The figures of the guard's wait lines, each line checked for its form.
  static std::vector<std::uint64_t> WaitFigures(const std::vector<std::string>& lines) {
    std::vector<std::uint64_t> figures;
    for (const std::string& line : lines) {
      std::uint32_t available = 0;
      EXPECT_EQ(std::sscanf(line.c_str(), "\r\n[Corvane] Wait Navigation SW free ram AvailPhys = 0x%x", &available), 1)
          << line;
      EXPECT_EQ(line, WaitLine(available)) << "the line's form";
      figures.push_back(available);
    }
    return figures;
  }
  // Each check reads what the unit's sleeping processes use afresh, and a process can still take a
  // page after the use settled: the lines' figures are those set, give or take such pages.
  static void ExpectWaitFigures(const std::vector<std::string>& lines, const std::vector<std::uint64_t>& set) {
    const std::vector<std::uint64_t> figures = WaitFigures(lines);
    ASSERT_EQ(figures.size(), set.size());
    for (std::size_t i = 0; i < set.size(); ++i) EXPECT_TRUE(NearSet(figures[i], set[i])) << lines[i];
  }

  // The boot snapshot, taken as the start-up takes it.
  static void TakeBootSnapshot() {
    ProcessList& list = Launcher().State.Processes;
    list.BootCount = EnumerateProc(list);
  }

  // A process kept as the navigation program, from its start.
  kernel::ProcessInfo StartNavi() {
    const kernel::ProcessInfo navi = RunningProcess();
    KeepNaviProcess(navi);
    return navi;
  }

  static std::vector<std::string> LinesWith(const std::string& text) {
    std::vector<std::string> lines = DebugLines();
    std::erase_if(lines, [&](const std::string& line) { return line.find(text) == std::string::npos; });
    return lines;
  }

  static bool AwaitLines(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (std::chrono::steady_clock::now() < deadline) {
      if (DebugLines().size() >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // Runs the guard, moving the unit's clock on check by check; `between(check)` runs before each
  // one. Returns when the guard did.
  void RunGuard(const std::function<void(int)>& between = {}) {
    kernel::TakeOverClock();
    const std::uint32_t blocked = kernel::BlockedThreadCount();
    const std::size_t linesBefore = DebugLines().size();
    Call guard([] { GuardMemory(); });
    for (int check = 0; check < NAVI_FREE_RAM_CHECKS && !guard.ReturnedAlready(); ++check) {
      AwaitBlocked(blocked);
      if (between) between(check);
      kernel::AdvanceClock(NAVI_FREE_RAM_CHECK_PAUSE_MS);
      AwaitLines(linesBefore + check + 1);
    }
    ASSERT_TRUE(guard.Returned());
    kernel::ReleaseClock();
  }

  static bool Running(kernel::Handle process) { return kernel::WaitForObject(process, 0) == kernel::kWaitTimeout; }
  static bool Ends(kernel::Handle process) {
    return kernel::WaitForObject(process, kMustHappenMs) == kernel::kWaitObject0;
  }

  static win::Hwnd MakeNaviWindow() {
    win::RegisterWindowClass(win::WindowClass{0, win::DefaultWindowProc, 0, 0, u"NaviGuardTest"});
    return win::CreateWindowFor(win::WindowSpec{0, u"NaviGuardTest", u"Navigation", win::WS_POPUP | win::WS_VISIBLE, 0,
                                                0, 800, 480, win::kNoWindow});
  }
};

TEST_F(MemoryGuardTest, MemoryAboveTheLimitIsNoConcern) {
  const kernel::ProcessInfo navi = StartNavi();
  SetFree(NAVI_FREE_RAM_LIMIT + kSettledDrift + 1);
  const std::uint32_t tick = kernel::TickCount();
  GuardMemory();
  EXPECT_TRUE(DebugLines().empty());
  EXPECT_TRUE(Running(navi.process));
  EXPECT_LT(kernel::TickCount() - tick, NAVI_FREE_RAM_CHECK_PAUSE_MS) << "no wait";
}

TEST_F(MemoryGuardTest, MemoryThatComesBackWithinTwoHundredMsEndsNothing) {
  TakeBootSnapshot();
  const kernel::ProcessInfo startedSince = RunningProcess();
  const kernel::ProcessInfo navi = StartNavi();
  RecordNaviStartProcesses();
  const win::Hwnd window = MakeNaviWindow();
  ASSERT_NE(window, win::kNoWindow);
  Launcher().State.NaviWindow = window;
  SetFree(NAVI_FREE_RAM_LIMIT - kSettledDrift - 1);

  RunGuard([](int check) {
    if (check == 1) SetFree(3 * kMB);
  });
  ExpectWaitFigures(DebugLines(), {NAVI_FREE_RAM_LIMIT - kSettledDrift - 1, 3 * kMB});
  EXPECT_TRUE(Running(navi.process));
  EXPECT_TRUE(Running(startedSince.process));
  EXPECT_FALSE(win::IsWindowEnabled(window)) << "the window stays disabled until it comes to the front";
  EXPECT_TRUE(win::WindowExists(window));
}

TEST_F(MemoryGuardTest, MemoryThatStaysLowEndsTheNavigationProgramAndWhatCameSinceTheBoot) {
  const kernel::ProcessInfo bootProgram = RunningProcess();
  TakeBootSnapshot();
  // Demo, started on demand before the navigation program, and in front.
  const kernel::ProcessInfo demo = RunningProcess();
  AppSlot& demoSlot = *SlotOf(PROGRAM_DEMO);
  demoSlot = AppSlot{demo.process, demo.thread, demo.processId, demo.threadId, PROGRAM_DEMO, 0, kernel::kNoHandle, 1};
  const kernel::Handle demoSeen = kernel::OpenProcess(demo.processId);
  SetCurrentProgram(PROGRAM_DEMO);
  // A resident program that came back after the boot.
  const kernel::ProcessInfo resident = RunningProcess();
  SlotOf(PROGRAM_MOVIX)->ProcessId = resident.processId;
  const kernel::ProcessInfo navi = StartNavi();
  RecordNaviStartProcesses();
  const kernel::ProcessInfo startedAfter = RunningProcess();
  SetFree(1 * kMB);

  RunGuard();
  // Each check reads what the unit's sleeping processes use afresh, and a process can still take a
  // page after the use settled: the figures are the 1 MB set, give or take such pages.
  ExpectWaitFigures(LinesWith("Wait Navigation SW free ram"),
                    std::vector<std::uint64_t>(NAVI_FREE_RAM_CHECKS, 0x100000));
  EXPECT_TRUE(Ends(navi.process));
  EXPECT_TRUE(Ends(demoSeen));
  EXPECT_TRUE(Running(bootProgram.process)) << "of the boot snapshot";
  EXPECT_TRUE(Running(resident.process)) << "a resident program";
  EXPECT_TRUE(Running(startedAfter.process)) << "not recorded at the navigation start";
  EXPECT_EQ(SlotOf(PROGRAM_DEMO)->ProcessId, 0u) << "its slot is empty, so the next 0x19 starts it again";
  EXPECT_EQ(SlotOf(PROGRAM_DEMO)->StartedIndex, 0u);
  EXPECT_EQ(ReadFrontPrograms().Current, PROGRAM_NONE);
  EXPECT_TRUE(LinesWith("Call OpenProcess return error").empty());

  // The watch sees the end on the next frame.
  EXPECT_NE(SlotOf(PROGRAM_NAVIGATION)->Process, kernel::kNoHandle);
  WatchNaviProcess();
  EXPECT_EQ(LinesWith("\r [CORVANE] m_dwCurNaviProcessId be closed!!!! 1\r\n").size(), 1u);
  EXPECT_EQ(Launcher().State.m_dwCurNaviProcessId.load(), 0u);
  kernel::CloseHandle(demoSeen);
}

TEST_F(MemoryGuardTest, TwentyFiveProcessesAtTheNavigationStartKeepTwentyInTheList) {
  std::vector<kernel::ProcessInfo> boot;
  for (int i = 0; i < 3; ++i) boot.push_back(HungProcess());
  TakeBootSnapshot();
  ASSERT_EQ(Launcher().State.Processes.BootCount, 3u);
  std::vector<kernel::ProcessInfo> since;
  for (int i = 0; i < 21; ++i) since.push_back(HungProcess());
  const kernel::ProcessInfo navi = StartNavi();

  EXPECT_EQ(RecordNaviStartProcesses(), MAX_SYS_PROC);
  EXPECT_EQ(LinesWith("[EnumerateProc]Over the MAX_SYS_PROC!!\r\n").size(), 5u);
  const ProcessList& list = Launcher().State.Processes;
  ASSERT_EQ(list.LastCount, MAX_SYS_PROC);
  for (std::uint32_t i = 0; i < 17; ++i) EXPECT_EQ(list.Ids[3 + i], since[i].processId) << i;

  KillNaviProcesses();
  EXPECT_TRUE(Ends(navi.process)) << "kept from its creation, though past the list's end";
  for (std::size_t i = 0; i < 17; ++i) EXPECT_TRUE(Ends(since[i].process)) << i;
  for (std::size_t i = 17; i < since.size(); ++i) EXPECT_TRUE(Running(since[i].process)) << i;
  for (const kernel::ProcessInfo& process : boot) EXPECT_TRUE(Running(process.process));
  for (std::uint32_t i = 3; i < MAX_SYS_PROC; ++i) EXPECT_EQ(list.Ids[i], 0u) << "forgotten";
}

}  // namespace
}  // namespace corvane_testing
