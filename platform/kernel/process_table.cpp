/*
 * Keeps process records among the table's objects, from start to exit code. AddProcess fills a
 * fresh object and gives it one reference, FindProcess picks among the objects that carry a pid,
 * and EndProcess gives that reference back once the end is recorded. ChooseExitCode touches no
 * table and settles the code from whatever evidence there is.
 */
#include "platform/kernel/process_table.h"

#include <algorithm>
#include <cstring>

#include "platform/kernel/mutex_ownership.h"
#include "platform/kernel/objects.h"

namespace kernel::detail {

std::optional<std::uint16_t> AddProcess(UnitTable& table, const NewProcess& process) {
  auto index = NewObject(table, ObjectType::Process, NameSpace::Objects, {});
  if (!index) return std::nullopt;
  Object& object = table.objects[*index];
  ProcessState& state = object.process;
  state.pid = process.pid;
  state.startTime = process.startTime;
  // Pids come round again, so this growing number lets FindProcess tell the later of two objects
  // with one pid.
  state.sequence = table.header.nextSequence++;
  state.phase = ProcessPhase::Starting;
  state.startedByUnit = process.startedByUnit;
  state.platformService = process.platformService;
  const std::size_t length = std::min<std::size_t>(process.image.size(), kMaxImageName - 1);
  std::memcpy(state.image, process.image.data(), length);
  object.refs = 1;
  return index;
}

std::optional<std::uint16_t> FindProcess(UnitTable& table, std::int32_t pid) {
  std::optional<std::uint16_t> best;
  auto better = [&](const ProcessState& candidate) {
    if (!best) return true;
    const ProcessState& current = table.objects[*best].process;
    const bool candidateLive = candidate.phase != ProcessPhase::Ended;
    const bool currentLive = current.phase != ProcessPhase::Ended;
    // Live beats ended whatever the sequence: an ended object with sequence 9 loses to a live one
    // with 4.
    if (candidateLive != currentLive) return candidateLive;
    return candidate.sequence > current.sequence;
  };
  for (std::uint16_t i = 0; i < kMaxObjects; ++i) {
    const Object& object = table.objects[i];
    if (object.type == ObjectType::Process && object.process.pid == pid && pid != 0 && better(object.process)) best = i;
  }
  return best;
}

void EndProcess(TableLock& lock, std::uint16_t index, std::uint32_t exitCode) {
  UnitTable& table = lock.table();
  ProcessState& process = table.objects[index].process;
  // A second call changes nothing, so the first exit code stays and the lifetime reference is
  // dropped once.
  if (process.phase == ProcessPhase::Ended) return;
  process.phase = ProcessPhase::Ended;
  process.exitCode = exitCode;
  AbandonMutexes(lock, process.pid, std::nullopt);
  for (Waiter& waiter : table.waiters) {
    if (waiter.inUse && waiter.pid == process.pid) {
      waiter.inUse = 0;
      waiter.objectCount = 0;
    }
  }
  WakeWaitersOf(lock, index);
  // Comes last, since the object may go with this reference and the steps above still use it.
  DropReference(lock, index);
}

std::uint32_t ChooseExitCode(const ProcessState& process, const HostExit& host) {
  // A signal outranks a reported code: signal 9 with no terminate asked for gives 137.
  if (host.known && !host.exited) {
    // Killed: by a terminate that gave its code, or by some other signal.
    return process.terminateRequested ? process.terminateCode : 128u + static_cast<std::uint32_t>(host.value);
  }
  // The code the process reported itself keeps all 32 bits; the host's status only the low 8.
  if (process.exitReported) return process.reportedExitCode;
  if (host.known) return static_cast<std::uint32_t>(host.value);
  if (process.terminateRequested) return process.terminateCode;
  return 0;
}

}  // namespace kernel::detail
