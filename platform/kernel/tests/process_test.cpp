/*
 * Follows processes of the unit from start to end: suspended starts, resuming, terminating, exit
 * codes, opening by id and the process list. The children are a helper installed under a chosen
 * image name, and the first word of its command line ("touch", "exit", "wait-event", "start")
 * tells it what to do. ProcessTest mostly uses children that end by themselves or are kept
 * suspended, ProcessLifeTest ones that stay alive until their event is set or they are terminated.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/kernel/error.h"
#include "platform/kernel/tests/unit_fixture.h"

namespace kernel::testing {
namespace {

using ProcessTest = UnitTest;

// A process that waits for the named event before it exits.
struct WaitingChild {
  // Kept with the child, so that the event exists for as long as a test may need to let the child
  // go.
  UniqueHandle release;
  ProcessInfo info;
};

class ProcessLifeTest : public UnitTest {
 protected:
  // The event is made before the process, under a name of its own ("Release0", then "Release1"),
  // so that setting one lets just one child go. Manual reset keeps it set even if the child has
  // not begun its wait yet.
  WaitingChild StartWaiting(const std::string& image = "Child.exe", bool platformService = false) {
    const std::string name = "Release" + std::to_string(next_++);
    WaitingChild child{NewEvent(fs::ToUtf16(name), ResetMode::Manual), {}};
    StartOptions options;
    options.suspended = false;
    options.platformService = platformService;
    EXPECT_TRUE(StartHostProcess(InstallChild(image), fs::ToUtf16("wait-event," + name), options, &child.info));
    return child;
  }

 private:
  int next_ = 0;
};

TEST_F(ProcessTest, SuspendedChildRunsNothingBeforeItsResume) {
  const std::string marker = root() + "/marker";
  const ProcessInfo child = StartChild("touch," + marker, "Child.exe", true);
  ASSERT_NE(child.processId, 0u);
  // Were it running, it would have made the file and ended within this wait.
  EXPECT_EQ(WaitForObject(child.process, 300), kWaitTimeout);
  EXPECT_FALSE(std::filesystem::exists(marker));
  std::uint32_t code = 0;
  ASSERT_TRUE(GetExitCode(child.process, &code));
  EXPECT_EQ(code, kStillActive);

  // The result is the suspend count before the call: 1 for a child still held, 0 for one already
  // running.
  EXPECT_EQ(ResumeThread(child.thread), 1u);
  EXPECT_EQ(AwaitExit(child), 0u);
  EXPECT_TRUE(std::filesystem::exists(marker));
}

TEST_F(ProcessTest, ClosingTheThreadHandleOfASuspendedChildEndsItUnrun) {
  const std::string marker = root() + "/marker";
  const ProcessInfo child = StartChild("touch," + marker, "Child.exe", true);
  EXPECT_TRUE(CloseHandle(child.thread));
  // Only a nonzero code is asked for; the absent marker is what shows that the child's command
  // never ran.
  EXPECT_NE(AwaitExit(child), 0u);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(ProcessTest, ExitCodeKeepsAllItsBits) {
  // The exit status a parent collects on Linux normally carries 8 bits, which would turn
  // 0x12345678 into 0x78, so the last case fails unless the whole code is kept.
  for (const std::uint32_t code : {0u, 3u, 0x12345678u}) {
    const ProcessInfo child = StartChild("exit," + std::to_string(code));
    EXPECT_EQ(AwaitExit(child), code);
    EXPECT_EQ(WaitForObject(child.thread, 0), kWaitObject0) << "the thread handle is signalled too";
  }
}

TEST_F(ProcessTest, EndedChildIsReapedNotLeftAZombie) {
  const ProcessInfo child = StartChild("exit,0");
  AwaitExit(child);
  // The keeper reaped it as soon as it saw the end: no process (or zombie) of that id is left.
  EXPECT_EQ(::kill(static_cast<pid_t>(child.processId), 0), -1);
  // Signal 0 only asks whether the id exists. A zombie would still answer, so ESRCH means that the
  // entry itself is gone.
  EXPECT_EQ(errno, ESRCH);
}

// The launcher's case: a process of the unit starts another; the keeper in this process still
// reaps it and records its code, and the starter's wait sees the end.
TEST_F(ProcessTest, ProcessStartedByAnotherProcessEndsAsSeenByItsStarter) {
  // The launcher starts Tuner.exe with "exit,0x2345" and ends with the code it got from it, so one
  // wait here checks both steps.
  const ProcessInfo launcher = StartChild("start,Tuner.exe,exit,0x2345", "Corvane.exe");
  EXPECT_EQ(AwaitExit(launcher), 0x2345u);
  std::vector<ProcessEntry> listed;
  ASSERT_TRUE(SnapshotProcesses(&listed));
  EXPECT_TRUE(listed.empty());
  // No child of this process is left a zombie.
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string text;
    // Entries of /proc that are not processes have no such line and are skipped.
    if (!std::getline(stat, text) || text.rfind(')') == std::string::npos) continue;
    // The program name stands in parentheses and may hold spaces or parentheses itself, so the
    // fields are counted from the last one. For "12 (a) b) S 1" the text left is "S 1": state S,
    // parent 1.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    char state = 0;
    int parent = 0;
    fields >> state >> parent;
    EXPECT_FALSE(parent == ::getpid() && state == 'Z') << text;
  }
}

TEST_F(ProcessTest, StartFailsForFilesThatAreNoProgram) {
  const std::string text = root() + "/notes.txt";
  std::ofstream(text) << "not a program";
  // With the execute permission granted, only the content can make this start fail. The next file
  // is the reverse: it begins like an ELF file but is made without that permission.
  std::filesystem::permissions(text, std::filesystem::perms::owner_all);
  const std::string plain = root() + "/plain.exe";
  // The literal is split because the E would otherwise be read as one more digit of the
  // hexadecimal escape.
  std::ofstream(plain) << "\x7f" "ELF but not executable";
  struct Case {
    std::string path;
    std::uint32_t error;
  } cases[] = {
      {root() + "/missing.exe", kErrorFileNotFound},
      {root() + "/missing/Tuner.exe", kErrorFileNotFound},
      {root(), kErrorAccessDenied},
      {plain, kErrorAccessDenied},
      {text, kErrorBadExeFormat},
  };
  for (const Case& c : cases) {
    ProcessInfo info;
    // Cleared so that the error of the case before cannot pass for this one's.
    SetLastError(0);
    EXPECT_FALSE(StartHostProcess(c.path, u"1", StartOptions{}, &info)) << c.path;
    EXPECT_EQ(LastError(), c.error) << c.path;
  }
  std::vector<ProcessEntry> listed;
  ASSERT_TRUE(SnapshotProcesses(&listed));
  EXPECT_TRUE(listed.empty()) << "a failed start leaves no process behind";
}

TEST_F(ProcessTest, StartsByUnitPathIgnoringCase) {
  InstallChild("Tuner.exe");
  ProcessInfo info;
  StartOptions options;
  options.suspended = false;
  ASSERT_TRUE(StartProcess(u"\\nandstore\\VRN\\tuner.EXE", u"exit,5", options, &info));
  EXPECT_EQ(AwaitExit(info), 5u);
  // Movix.exe was never installed in this test, so even the exact spelling of the folder finds
  // nothing.
  EXPECT_FALSE(StartProcess(u"\\NandStore\\VRN\\Movix.exe", u"1", options, &info));
  EXPECT_EQ(LastError(), kErrorFileNotFound);
}

TEST_F(ProcessLifeTest, RunningChildIsStillActiveUntilItEnds) {
  WaitingChild child = StartWaiting();
  std::uint32_t code = 0;
  ASSERT_TRUE(GetExitCode(child.info.process, &code));
  EXPECT_EQ(code, kStillActive);
  EXPECT_EQ(WaitForObject(child.info.process, 0), kWaitTimeout);
  EXPECT_EQ(ResumeThread(child.info.thread), 0u) << "it was not suspended";
  SetEvent(child.release.get());
  EXPECT_EQ(AwaitExit(child.info), 0u);
}

TEST_F(ProcessLifeTest, TerminateGivesTheExitCodeOnce) {
  WaitingChild child = StartWaiting();
  EXPECT_TRUE(TerminateProcess(child.info.process, 7));
  EXPECT_EQ(AwaitExit(child.info), 7u);
  // The first end stands: a second terminate is refused and the code stays 7, not 9.
  EXPECT_FALSE(TerminateProcess(child.info.process, 9));
  EXPECT_EQ(LastError(), kErrorAccessDenied);
  std::uint32_t code = 0;
  EXPECT_TRUE(GetExitCode(child.info.process, &code));
  EXPECT_EQ(code, 7u);
}

TEST_F(ProcessTest, TerminatedSuspendedChildNeverRan) {
  const std::string marker = root() + "/marker";
  const ProcessInfo child = StartChild("touch," + marker, "Child.exe", true);
  EXPECT_TRUE(TerminateProcess(child.process, 1));
  EXPECT_EQ(AwaitExit(child), 1u);
  EXPECT_FALSE(std::filesystem::exists(marker));
  // Once the process has ended there is nothing to resume, though the thread handle is still open.
  EXPECT_EQ(ResumeThread(child.thread), kResumeFailed);
}

TEST_F(ProcessLifeTest, OpenByIdFindsOnlyTheUnitsProcesses) {
  WaitingChild child = StartWaiting();
  // A second handle, separate from the one the start gave. Ending the process through it is seen
  // through both, with the same code.
  UniqueHandle opened(OpenProcess(child.info.processId));
  ASSERT_TRUE(opened);
  EXPECT_TRUE(TerminateProcess(opened.get(), 4));
  EXPECT_EQ(AwaitExit(child.info), 4u);
  std::uint32_t code = 0;
  EXPECT_TRUE(GetExitCode(opened.get(), &code));
  EXPECT_EQ(code, 4u);
  // An ended process can still be opened while handles to it are open.
  UniqueHandle again(OpenProcess(child.info.processId));
  EXPECT_TRUE(again);

  // The parent of this test and process 1 are not of the unit, so their ids are refused just like
  // 0.
  for (const std::uint32_t foreign : {0u, static_cast<std::uint32_t>(::getppid()), 1u}) {
    SetLastError(0);
    EXPECT_EQ(OpenProcess(foreign), kNoHandle) << foreign;
    EXPECT_EQ(LastError(), kErrorInvalidParameter);
  }
}

TEST_F(ProcessLifeTest, SnapshotListsTheUnitsProgramsInStartOrder) {
  WaitingChild tuner = StartWaiting("Tuner.exe");
  WaitingChild simulator = StartWaiting("McuSim", /*platformService=*/true);
  WaitingChild setting = StartWaiting("Setting.exe");
  std::vector<ProcessEntry> listed;
  ASSERT_TRUE(SnapshotProcesses(&listed));
  // Three were started but two are listed: the platform service is left out, and the others keep
  // their start order.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].image, u"Tuner.exe");
  EXPECT_EQ(listed[0].processId, tuner.info.processId);
  EXPECT_EQ(listed[1].image, u"Setting.exe");
  EXPECT_EQ(listed[1].processId, setting.info.processId);

  SetEvent(tuner.release.get());
  AwaitExit(tuner.info);
  // The entry is gone once the end has been seen, even though the test still has the handles of
  // that process open.
  ASSERT_TRUE(SnapshotProcesses(&listed));
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].image, u"Setting.exe");
}

TEST_F(ProcessTest, ResumeNeedsAThreadHandle) {
  const ProcessInfo child = StartChild("exit,0", "Child.exe", true);
  UniqueHandle event = NewEvent(u"");
  for (const Handle wrong : {child.process, event.get(), kNoHandle, kInvalidHandle}) {
    EXPECT_EQ(ResumeThread(wrong), kResumeFailed);
    EXPECT_EQ(LastError(), kErrorInvalidHandle);
  }
  // The count is still 1, so none of the wrong handles above resumed the child.
  EXPECT_EQ(ResumeThread(child.thread), 1u);
  EXPECT_EQ(AwaitExit(child), 0u);
}

}  // namespace
}  // namespace kernel::testing
