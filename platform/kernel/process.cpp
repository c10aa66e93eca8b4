/*
 * Resumes, opens, ends and lists the unit's processes through their entries in the shared table.
 * Each call resolves a handle or an id to an entry under the table lock and reads or changes its
 * phase, and the entry's phase decides what is allowed. Work outside the table, such as opening a
 * start gate or sending a signal, is done with the lock released, from values copied out
 * beforehand. The end of a process is not recorded here: TerminateProcess only leaves a request
 * and a code in the entry and sends the signal.
 */
#include "platform/kernel/process.h"

#include <unistd.h>

#include <algorithm>

#include "platform/fs/unique_fd.h"
#include "platform/fs/utf.h"
#include "platform/kernel/attachment.h"
#include "platform/kernel/error.h"
#include "platform/kernel/keeper_control.h"
#include "platform/kernel/objects.h"
#include "platform/kernel/pidfd.h"
#include "platform/kernel/proc_stat.h"
#include "platform/kernel/process_table.h"
#include "platform/kernel/start_gates.h"

namespace kernel {
namespace {

using detail::ObjectType;
using detail::ProcessPhase;
using detail::TableLock;

}  // namespace

std::uint32_t ResumeThread(Handle thread) {
  detail::UnitTable* table = detail::Table();
  if (!table) return kResumeFailed;
  std::uint16_t index = 0;
  std::uint16_t generation = 0;
  {
    TableLock lock(*table);
    auto resolved = detail::ResolveTyped(*table, thread, ObjectType::Process);
    // Both handles of a process refer to the same object, so only the handle's kind tells the
    // thread handle from the process handle.
    if (!resolved || resolved->kind != detail::HandleKind::ProcessThread) {
      SetLastError(kErrorInvalidHandle);
      return kResumeFailed;
    }
    const ProcessPhase phase = resolved->object->process.phase;
    if (phase == ProcessPhase::Running) return 0;
    if (phase != ProcessPhase::Suspended) {
      SetLastError(kErrorAccessDenied);
      return kResumeFailed;
    }
    // Index and generation are copied because the resolved pointers may describe another object
    // once the lock is released.
    index = resolved->index;
    generation = resolved->object->generation;
  }
  const bool opened = detail::OpenGate(index, generation);
  TableLock lock(*table);
  detail::Object& object = table->objects[index];
  // The entry may have been destroyed or reused while the lock was free; the generation shows it.
  if (object.type != ObjectType::Process || object.generation != generation) {
    SetLastError(kErrorInvalidHandle);
    return kResumeFailed;
  }
  if (!opened) {
    if (object.process.phase == ProcessPhase::Running) return 0;  // another thread resumed it first
    SetLastError(kErrorAccessDenied);
    return kResumeFailed;
  }
  // The new process may have set Running itself in RegisterSelf, or may have ended already; an
  // ended entry must not go back to Running.
  if (object.process.phase == ProcessPhase::Suspended) object.process.phase = ProcessPhase::Running;
  return 1;
}

Handle OpenProcess(std::uint32_t processId) {
  detail::UnitTable* table = detail::Table();
  if (!table) return kNoHandle;
  TableLock lock(*table);
  auto found = detail::FindProcess(*table, static_cast<std::int32_t>(processId));
  if (!found) return detail::FailWith(kErrorInvalidParameter);
  // The kind is Object, so ResumeThread refuses this handle.
  const Handle handle = detail::NewHandle(*table, *found, detail::HandleKind::Object);
  if (handle == kNoHandle) return detail::FailWith(kErrorNotEnoughMemory);
  return handle;
}

bool TerminateProcess(Handle process, std::uint32_t exitCode) {
  detail::UnitTable* table = detail::Table();
  if (!table) return false;
  detail::EnsureKeeper();  // somebody has to see the end
  std::int32_t pid = 0;
  std::uint64_t startTime = 0;
  {
    TableLock lock(*table);
    auto resolved = detail::ResolveTyped(*table, process, ObjectType::Process);
    if (!resolved) return false;
    detail::ProcessState& state = resolved->object->process;
    // The pid is 0 while StartHostProcess is still creating the process, so there is nothing to
    // signal yet.
    if (state.phase == ProcessPhase::Ended || state.pid == 0) {
      SetLastError(kErrorAccessDenied);
      return false;
    }
    // Written before the signal, since SIGKILL leaves the process no chance to report an exit code
    // of its own.
    state.terminateRequested = 1;
    state.terminateCode = exitCode;
    pid = state.pid;
    startTime = state.startTime;
  }
  // Signalled through a pidfd checked against the start time: never a later process that got the
  // same id.
  fs::UniqueFd pidfd(detail::PidfdOpen(pid));
  // The pidfd is opened before the start time is read: if the time still matches, the recorded
  // process held the id all along, so the pidfd refers to it. Checking first would leave a gap in
  // which the id could be reused.
  if (pidfd && detail::ProcessStartTime(pid) == startTime) detail::PidfdKill(pidfd.get());
  return true;
}

bool GetExitCode(Handle process, std::uint32_t* exitCode) {
  detail::UnitTable* table = detail::Table();
  if (!table) return false;
  TableLock lock(*table);
  auto resolved = detail::ResolveTyped(*table, process, ObjectType::Process);
  if (!resolved) return false;
  const detail::ProcessState& state = resolved->object->process;
  if (exitCode) *exitCode = state.phase == ProcessPhase::Ended ? state.exitCode : kStillActive;
  return true;
}

std::uint32_t CurrentProcessId() { return static_cast<std::uint32_t>(::getpid()); }

bool SnapshotProcesses(std::vector<ProcessEntry>* processes) {
  detail::UnitTable* table = detail::Table();
  if (!table || !processes) return false;
  struct Listed {
    std::uint64_t sequence;
    ProcessEntry entry;
  };
  std::vector<Listed> listed;
  {
    TableLock lock(*table);
    for (const detail::Object& object : table->objects) {
      if (object.type != ObjectType::Process) continue;
      const detail::ProcessState& state = object.process;
      const bool live = state.phase == ProcessPhase::Suspended || state.phase == ProcessPhase::Running;
      if (!live || !state.startedByUnit || state.platformService) continue;
      listed.push_back({state.sequence, {static_cast<std::uint32_t>(state.pid), {}}});
      listed.back().entry.image = fs::ToUtf16(state.image);
    }
  }
  // Table order is not start order, because NewObject fills the lowest free entry: a third process
  // can sit in front of the second.
  std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.sequence < b.sequence; });
  processes->clear();
  for (Listed& item : listed) processes->push_back(std::move(item.entry));
  return true;
}

}  // namespace kernel
