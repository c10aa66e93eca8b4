/*
 * Keeps the navigation process and the list of processes that came with it, so that both can be
 * ended later. In State.Processes the ids below BootCount are the boot snapshot and those from
 * BootCount up to LastCount are the ones recorded at the last navigation start. A start calls
 * KeepNaviProcess, then RecordNaviStartProcesses; KillNaviProcesses ends what they stored, and
 * ForgetNaviProcess comes last because it gives up the handles.
 */
#include "corvane/navi/navi_processes.h"

#include <algorithm>
#include <mutex>

#include "corvane/front_program.h"
#include "corvane/hex_text.h"
#include "corvane/launcher_shared.h"
#include "corvane/program_table.h"
#include "framework/debug_out.h"
#include "platform/kernel/error.h"
#include "platform/kernel/wait.h"

namespace {

// A std::mutex cannot be taken twice by one thread, so the functions that hold it must not call
// one another; the helpers here expect it to be held already where they touch the list or a slot.
std::mutex& NaviProcessLock() {
  static std::mutex lock;
  return lock;
}

AppSlot& NaviSlot() { return *SlotOf(PROGRAM_NAVIGATION); }

bool IsOpen(kernel::Handle handle) { return handle != kernel::kNoHandle && handle != kernel::kInvalidHandle; }

bool InBootSnapshot(const ProcessList& list, std::uint32_t id) {
  const std::uint32_t count = std::min<std::uint32_t>(list.BootCount, MAX_SYS_PROC);
  return std::find(list.Ids, list.Ids + count, id) != list.Ids + count;
}

bool IsResidentProgram(std::uint32_t id) {
  return std::any_of(std::begin(RESIDENT_START_ORDER), std::end(RESIDENT_START_ORDER),
                     [id](ProgramIndex program) { return SlotOf(program)->ProcessId == id; });
}

// Ends a recorded process by its id; true when it could be opened.
bool EndRecordedProcess(std::uint32_t id) {
  const kernel::Handle process = kernel::OpenProcess(id);
  if (process == kernel::kNoHandle) {
    DebugOut(u"Call OpenProcess return error " + HexText(kernel::LastError()) + u"!!\r\n");
    return false;
  }
  kernel::TerminateProcess(process, 1);
  kernel::CloseHandle(process);
  return true;
}

// Demo, started on demand before the navigation start, ended with it: its slot is emptied so
// that its next ModeCode starts it again.
void ForgetEndedDemo(std::uint32_t id) {
  AppSlot& demo = *SlotOf(PROGRAM_DEMO);
  // An id of 0 marks an empty slot and must not match.
  if (demo.ProcessId == 0 || demo.ProcessId != id) return;
  EmptyAppSlot(demo);
  ReplaceCurrentProgram(PROGRAM_DEMO, PROGRAM_NONE);
}

}  // namespace

void KeepNaviProcess(const kernel::ProcessInfo& started) {
  const std::lock_guard hold(NaviProcessLock());
  AppSlot& slot = NaviSlot();
  EmptyAppSlot(slot);  // nothing is left of an earlier navigation program
  // The slot owns both handles from here on, so the caller must not close them; ForgetNaviProcess
  // does.
  slot.Process = started.process;
  slot.Thread = started.thread;
  slot.ProcessId = started.processId;
  slot.ThreadId = started.threadId;
  slot.StartedIndex = PROGRAM_NAVIGATION;
  Launcher().State.m_dwCurNaviProcessId = started.processId;
}

std::uint32_t RecordNaviStartProcesses() {
  ProcessList snapshot;
  // Taken before the lock, so that the watch and the guard do not wait for the enumeration.
  const std::uint32_t count = EnumerateProc(snapshot);
  const std::lock_guard hold(NaviProcessLock());
  ProcessList& list = Launcher().State.Processes;
  const std::uint32_t navi = NaviSlot().ProcessId;
  const std::uint32_t self = kernel::CurrentProcessId();
  // Starts again right behind the boot ids, so an earlier start's records are overwritten. With
  // BootCount 20 and three new processes, entries 20 to 22 are filled and LastCount becomes 23.
  list.LastCount = std::min<std::uint32_t>(list.BootCount, MAX_SYS_PROC);
  for (std::uint32_t i = 0; i < count && list.LastCount < MAX_SYS_PROC; ++i) {
    const std::uint32_t id = snapshot.Ids[i];
    // The navigation id is known here because KeepNaviProcess ran first; otherwise the process
    // would be recorded as one of its own companions.
    if (id == 0 || id == navi || id == self || InBootSnapshot(list, id) || IsResidentProgram(id)) continue;
    list.Ids[list.LastCount++] = id;
  }
  return count;
}

void KillNaviProcesses() {
  const std::lock_guard hold(NaviProcessLock());
  const AppSlot& navi = NaviSlot();
  if (IsOpen(navi.Process)) kernel::TerminateProcess(navi.Process, 1);
  ProcessList& list = Launcher().State.Processes;
  const std::uint32_t last = std::min<std::uint32_t>(list.LastCount, MAX_SYS_PROC);
  // Beginning at BootCount spares the processes of the boot snapshot.
  for (std::uint32_t i = list.BootCount; i < last; ++i) {
    const std::uint32_t id = list.Ids[i];
    if (id == 0) continue;
    if (EndRecordedProcess(id)) ForgetEndedDemo(id);
    // Cleared even when the process could not be opened, so a second call does not try the same id
    // again.
    list.Ids[i] = 0;
  }
}

bool NaviProcessEnded(std::uint32_t* exitCode) {
  const std::lock_guard hold(NaviProcessLock());
  const AppSlot& navi = NaviSlot();
  if (Launcher().State.m_dwCurNaviProcessId == 0 || !IsOpen(navi.Process)) return false;
  if (kernel::WaitForObject(navi.Process, 0) != kernel::kWaitObject0) return false;
  *exitCode = 0;
  kernel::GetExitCode(navi.Process, exitCode);
  return true;
}

void ForgetNaviProcess() {
  const std::lock_guard hold(NaviProcessLock());
  EmptyAppSlot(NaviSlot());
  LauncherState& state = Launcher().State;
  state.m_dwCurNaviProcessId = 0;
  state.NaviWindow = win::kNoWindow;
}
