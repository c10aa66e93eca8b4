// The start of one program: its process created suspended with the image map's address, resumed,
// and taken through the "InitOK" handshake, whichever way its start-up goes.
#include <cstdio>

#include "corvane/corvane_dlg.h"
#include "corvane/hex_text.h"
#include "corvane/image_maps.h"
#include "corvane/launcher_events.h"
#include "corvane/program_table.h"
#include "corvane/programs/app_start.h"
#include "corvane/programs/init_ok_wait.h"
#include "corvane/tests/unit_fixture.h"
#include "framework/bt_queue.h"
#include "platform/fs/registry.h"
#include "platform/fs/utf.h"
#include "platform/kernel/event.h"
#include "platform/kernel/process.h"
#include "platform/kernel/unit.h"
#include "platform/win/window.h"

namespace corvane_testing {
namespace {

// What the tests need to fake and find one program: its index, the file name given to
// UseFakeProgram, and the title its window is found by.
struct Program {
  unsigned index;
  const char* image;
  std::u16string_view title;
};
// Setting to Movix stand in index order, so kPrograms[program - 1] finds programs 1 to 4. Demo has
// index 6 but position 4, since the navigation program has no row.
constexpr Program kPrograms[] = {{PROGRAM_SETTING, "Setting.exe", u"Setting"},
                                 {PROGRAM_TUNER, "Tuner.exe", u"Tuner"},
                                 {PROGRAM_BLUETOOTH, "BlueTooth.exe", u"Bluetooth"},
                                 {PROGRAM_MOVIX, "Movix.exe", u"Movix"},
                                 {PROGRAM_DEMO, "Demo.exe", u"Demo"}};

// Gives each test opened image maps, the queue and the launcher events, then lets it call the
// start functions directly and check the slot, the log and the fake program's report.
class AppStartTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    // A failed assertion here keeps the test body from running, so no test passes an image map
    // address that was never set up.
    ASSERT_EQ(OpenImageMaps(), 1);
    ASSERT_EQ(MapBspArgs(), 1);
    Launcher().BtQueue = OpenBtQueue(kernel::QueueEnd::Read);
    CreateLauncherEvents();
  }

  static AppSlot& Slot(unsigned program) { return *SlotOf(program); }
  static bool InitOkIsSet() { return kernel::WaitForObject(Launcher().Objects.InitOk, 0) == kernel::kWaitObject0; }
  // Formats through the C library and not through HexText, so that it can check HexText's result.
  // A 32-bit value has at most eight digits, which fit in the buffer with the terminator.
  static std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
  }
  static bool Running(const AppSlot& slot) {
    std::uint32_t code = 0;
    return kernel::GetExitCode(slot.Process, &code) && code == kernel::kStillActive;
  }
};

// Calls AppLoading directly, because StartApp passes only ImgMapFileAddress(). Each address goes
// to a different program, so every call meets an empty slot. 0xABCDEF00 must arrive as "abcdef00",
// and 0 as "0" without padding.
TEST_F(AppStartTest, TheOneArgumentIsTheImageMapAddressInLowerCaseHexadecimal) {
  const std::uint32_t addresses[] = {ImgMapFileAddress(), 0xABCDEF00u, 0x0u, 0xFFFFFFFFu};
  for (std::size_t i = 0; i < std::size(addresses); ++i) {
    const Program& program = kPrograms[i];
    SCOPED_TRACE(program.image);
    UseFakeProgram(program.image, "normal");
    ASSERT_EQ(CCorvaneDlg::AppLoading(ProgramFile(program.index), program.index, addresses[i]), 1);
    ASSERT_EQ(CCorvaneDlg::AppResume(program.index, program.title), 1);
    EXPECT_EQ(FakeReport(program.image).at(0), "argument " + Hex(addresses[i]));
    EXPECT_EQ(HexText(addresses[i]), fs::ToUtf16(Hex(addresses[i])));
  }
}

// Without the reset in AppResume, the leftover set would end the wait before the program had
// finished its start-up. The checks after it cover the rest of the success path, down to the
// window being hidden and disabled.
TEST_F(AppStartTest, EachResumeFindsInitOkClearedWhateverWasLeftSet) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.image);
    UseFakeProgram(program.image, "normal");
    ASSERT_TRUE(kernel::SetEvent(Launcher().Objects.InitOk));  // a set left over
    EXPECT_EQ(StartApp(program.index), 1);
    EXPECT_EQ(FakeReport(program.image).at(1), "init-ok-at-start clear");
    const AppSlot& slot = Slot(program.index);
    EXPECT_EQ(slot.Ready, 1u);
    EXPECT_EQ(slot.StartedIndex, program.index);
    EXPECT_EQ(slot.Window, win::FindWindowByName(u"VORNAWIN", program.title));
    EXPECT_NE(slot.Event, kernel::kNoHandle);
    EXPECT_FALSE(win::IsWindowShown(slot.Window));
    EXPECT_FALSE(win::IsWindowEnabled(slot.Window));
  }
}

// AppResume returns 0 here although it sets Ready, because it leaves before the handshake. The
// hanging fake would show up a wait, and the event set beforehand would show up a reset.
TEST_F(AppStartTest, TheNavigationProgramIsOnlyResumed) {
  UseFakeProgram("Navi.exe", "hang");  // it never sets "InitOK"
  ASSERT_TRUE(kernel::SetEvent(Launcher().Objects.InitOk));
  ASSERT_EQ(CCorvaneDlg::AppLoading(u"\\NandStore\\VRN\\Navi.exe", PROGRAM_NAVIGATION, 0), 1);
  EXPECT_EQ(CCorvaneDlg::AppResume(PROGRAM_NAVIGATION, u"Navi"), 0);
  EXPECT_EQ(Slot(PROGRAM_NAVIGATION).Ready, 1u);
  EXPECT_TRUE(Running(Slot(PROGRAM_NAVIGATION)));
  EXPECT_TRUE(InitOkIsSet()) << "neither reset nor waited for";
}

// Fills the slot by hand with a real process but a handle that is no thread, which makes
// ResumeThread fail and leads into AbandonProcess.
TEST_F(AppStartTest, AFailedResumeEndsTheProcessAndTheNextStartBeginsClean) {
  kernel::ProcessInfo held;
  kernel::StartOptions options;
  options.suspended = true;
  ASSERT_TRUE(kernel::StartHostProcess("/bin/sleep", u"3600", options, &held));
  // AbandonProcess closes slot.Process, so a second handle is needed to wait for the end and read
  // the exit code afterwards.
  const kernel::Handle watch = kernel::OpenProcess(held.processId);  // the slot's handles get closed
  ASSERT_NE(watch, kernel::kNoHandle);
  AppSlot& slot = Slot(PROGRAM_TUNER);
  slot.Process = held.process;
  slot.Thread = kernel::CreateEvent(u"", kernel::ResetMode::Auto, false);  // no thread to resume
  slot.ProcessId = held.processId;
  slot.ThreadId = held.threadId;
  slot.StartedIndex = PROGRAM_TUNER;

  EXPECT_EQ(CCorvaneDlg::AppResume(PROGRAM_TUNER, u"Tuner"), 0);
  ASSERT_EQ(kernel::WaitForObject(watch, kMustHappenMs), kernel::kWaitObject0) << "the process was ended";
  std::uint32_t code = 0;
  EXPECT_TRUE(kernel::GetExitCode(watch, &code));
  // 1 is the code AbandonProcess passes to TerminateProcess, which tells this end from a normal
  // exit of the sleeping process.
  EXPECT_EQ(code, 1u);
  EXPECT_EQ(slot.Process, kernel::kNoHandle);
  EXPECT_EQ(slot.Thread, kernel::kNoHandle);
  EXPECT_EQ(slot.ProcessId, 0u);
  EXPECT_EQ(slot.ThreadId, 0u);
  EXPECT_EQ(slot.StartedIndex, 0u);
  EXPECT_EQ(slot.Ready, 0u);
  EXPECT_EQ(LogLinesWith("CCorvaneDlg::AppResume --ResumeThread fail!!!").size(), 1u);

  // StartedIndex is 0 again, so StartApp passes its check for an existing process and creates a
  // new one.
  UseFakeProgram("Tuner.exe", "normal");
  EXPECT_EQ(StartApp(PROGRAM_TUNER), 1) << "a new process, not the ended one";
  EXPECT_NE(slot.ProcessId, held.processId);
}

// StartApp ignores AppLoading's 0 and calls AppResume on the empty slot, so one missing file gives
// one line from each step.
TEST_F(AppStartTest, AMissingFileFailsBothStepsAndLeavesTheSlotEmpty) {
  RemoveUnitFile("NandStore/VRN/Movix.exe");
  EXPECT_EQ(StartApp(PROGRAM_MOVIX), 0);
  EXPECT_EQ(Slot(PROGRAM_MOVIX).StartedIndex, 0u);
  EXPECT_EQ(Slot(PROGRAM_MOVIX).Process, kernel::kNoHandle);
  EXPECT_EQ(LogLinesWith("CCorvaneDlg::AppLoading --CreateProcess fail!!!").size(), 1u);
  EXPECT_EQ(LogLinesWith("CCorvaneDlg::AppResume --ResumeThread fail!!!").size(), 1u);
}

// Ready tells the two failures apart: a program that dies leaves it 0, while one without a window
// has set InitOK already and fails only at the window search, with Ready at 1.
TEST_F(AppStartTest, AProgramThatEndsFirstOrHasNoWindowIsNotParked) {
  struct Case {
    const char* behaviour;
    std::uint32_t ready;
    const char* line;
  } cases[] = {
      {"die", 0, "CCorvaneDlg::AppResume APP4 ended before InitOK!!!"},
      {"no-window", 1, "CCorvaneDlg::AppResume Get APP4 HWND fail!!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behaviour);
    // The first case leaves StartedIndex at 4. Without a fresh slot, StartApp would return 0 in
    // the second case before starting anything.
    Slot(PROGRAM_MOVIX) = AppSlot{};
    UseFakeProgram("Movix.exe", c.behaviour);
    EXPECT_EQ(StartApp(PROGRAM_MOVIX), 0);
    EXPECT_EQ(Slot(PROGRAM_MOVIX).Ready, c.ready);
    EXPECT_EQ(Slot(PROGRAM_MOVIX).Window, win::kNoWindow);
    EXPECT_EQ(Slot(PROGRAM_MOVIX).Event, kernel::kNoHandle);
    EXPECT_EQ(LogLinesWith(c.line).size(), 1u);
  }
}

TEST_F(AppStartTest, AHungProgramIsGivenUpWhenTheUnitsBoundHasPassed) {
  struct Case {
    std::optional<std::uint32_t> setting;
    std::uint32_t bound;
  } cases[] = {{std::nullopt, INIT_OK_TIMEOUT_DEFAULT_MS}, {2500, 2500}};
  // Each case takes the next program, Setting and then Tuner, because a slot whose program hung is
  // not started a second time.
  unsigned program = PROGRAM_SETTING;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bound);
    if (c.setting) {
      ASSERT_EQ(fs::RegistryKey::Create(LAUNCHER_SETTINGS_KEY)->WriteDword(INIT_OK_TIMEOUT_VALUE, *c.setting),
                fs::RegResult::Ok);
    }
    EXPECT_EQ(InitOkTimeoutMs(), c.bound);
    const Program& fake = kPrograms[program - 1];
    UseFakeProgram(fake.image, "hang");
    kernel::TakeOverClock();
    const std::uint32_t blockedBefore = kernel::BlockedThreadCount();
    // StartApp returns 0 or 1, so -1 shows that no result has been stored yet.
    int result = -1;
    Call start([&] { result = StartApp(fake.index); });
    // The clock stands until the hung program sleeps behind its window and the launcher waits.
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    // Two more blocked threads are expected: the hung program's and the launcher's. Advancing the
    // clock before the launcher waits would use up part of the bound too early.
    while ((win::FindWindowByName(u"VORNAWIN", fake.title) == win::kNoWindow ||
            kernel::BlockedThreadCount() < blockedBefore + 2) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    // Checks the bound to the millisecond: with 2500 the call must still wait after 2499, and
    // return after one more.
    kernel::AdvanceClock(c.bound - 1);
    EXPECT_FALSE(start.ReturnedWithin(std::chrono::milliseconds(50))) << "the bound has not passed";
    kernel::AdvanceClock(1);
    EXPECT_TRUE(start.Returned());
    {
      // The clock is still held, so a second wait would not run out. The call returns because
      // StartedIndex is nonzero and the slot is not ready.
      Call again([&] { EXPECT_EQ(StartApp(fake.index), 0); });
      EXPECT_TRUE(again.Returned()) << "a program that hung once is not waited for again";
    }
    kernel::ReleaseClock();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Slot(fake.index).Ready, 0u);
    EXPECT_TRUE(Running(Slot(fake.index))) << "the hung program is left as it is";
    EXPECT_EQ(LogLinesWith("CCorvaneDlg::AppResume APP" + std::to_string(fake.index) + " InitOK timeout!!!").size(), 1u);
    ++program;
  }
}

// StartApp stops at the slot that can answer, and AppLoading at the nonzero StartedIndex. The
// process count shows that neither created a second process.
TEST_F(AppStartTest, AProgramIsStartedOnce) {
  UseFakeProgram("Tuner.exe", "normal");
  ASSERT_EQ(StartApp(PROGRAM_TUNER), 1);
  const std::uint32_t first = Slot(PROGRAM_TUNER).ProcessId;
  EXPECT_EQ(StartApp(PROGRAM_TUNER), 1);
  EXPECT_EQ(CCorvaneDlg::AppLoading(ProgramFile(PROGRAM_TUNER), PROGRAM_TUNER, ImgMapFileAddress()), 1);
  EXPECT_EQ(Slot(PROGRAM_TUNER).ProcessId, first);
  std::vector<kernel::ProcessEntry> processes;
  ASSERT_TRUE(kernel::SnapshotProcesses(&processes));
  EXPECT_EQ(processes.size(), 1u);
}

TEST_F(AppStartTest, AnEndedDemoIsClearedAndStartsAgain) {
  ASSERT_EQ(StartApp(PROGRAM_DEMO), 1) << "the real Demo.exe";
  AppSlot& slot = Slot(PROGRAM_DEMO);
  const std::uint32_t first = slot.ProcessId;
  EXPECT_EQ(ClearEndedAppSlot(PROGRAM_DEMO), 0) << "it runs";
  EXPECT_EQ(slot.ProcessId, first);

  ASSERT_TRUE(kernel::TerminateProcess(slot.Process, 0));
  // ClearEndedAppSlot only polls the process, so the end has to be signalled first; otherwise it
  // could still return 0.
  ASSERT_EQ(kernel::WaitForObject(slot.Process, kMustHappenMs), kernel::kWaitObject0);
  EXPECT_EQ(ClearEndedAppSlot(PROGRAM_DEMO), 1);
  EXPECT_EQ(slot.StartedIndex, 0u);
  EXPECT_EQ(slot.Ready, 0u);
  EXPECT_EQ(slot.Process, kernel::kNoHandle);
  EXPECT_EQ(slot.Event, kernel::kNoHandle);

  ASSERT_EQ(StartApp(PROGRAM_DEMO), 1);
  EXPECT_NE(slot.ProcessId, first);
  // Setting was not started in this test, so its slot holds no process handle and the function
  // returns before its wait.
  EXPECT_EQ(ClearEndedAppSlot(PROGRAM_SETTING), 0) << "a slot without a process";
}

// AppLoading gets a valid file, so only the index can make it fail. 7 lies just past Demo's 6. The
// navigation program does have a slot, but StartApp finds no file for it and returns 0.
TEST_F(AppStartTest, IndicesOutsideTheTableDoNothing) {
  for (const unsigned program : {0u, 7u, 0xFFu}) {
    EXPECT_EQ(CCorvaneDlg::AppLoading(ProgramFile(PROGRAM_TUNER), program, 0), 0);
    EXPECT_EQ(CCorvaneDlg::AppResume(program, u"Tuner"), 0);
    EXPECT_EQ(StartApp(program), 0);
  }
  EXPECT_EQ(StartApp(PROGRAM_NAVIGATION), 0) << "its path is the configuration's";
  std::vector<kernel::ProcessEntry> processes;
  ASSERT_TRUE(kernel::SnapshotProcesses(&processes));
  EXPECT_TRUE(processes.empty());
}

}  // namespace
}  // namespace corvane_testing
