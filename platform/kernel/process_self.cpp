/*
 * Ties the running process to its entry in the unit's process table. RegisterSelf finds or adds
 * the entry, remembers it in one process-wide registration and installs the exit hook. Self and
 * ReportExit later read that registration and trust it only if the pid in it is their own, since a
 * forked child inherits a copy.
 */
#include "platform/kernel/process_self.h"

#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <mutex>

#include "platform/kernel/attachment.h"
#include "platform/kernel/keeper_control.h"
#include "platform/kernel/proc_stat.h"
#include "platform/kernel/process_table.h"
#include "platform/kernel/table_lock.h"

namespace kernel::detail {
namespace {

struct Registration {
  int pid;
  std::uint16_t index;
  std::uint16_t generation;
};

// Pid, index and generation are stored as one value, so a reader never sees a mix of two
// registrations. Pid 0 stands for not registered.
std::atomic<Registration> registration{Registration{0, 0, 0}};

// Runs as the process exits (exit() or a return from main) and keeps the exit code, all 32 bits
// of it, in the process's entry.
void ReportExit(int status, void*) {
  const Registration self = registration.load();
  UnitTable* table = TableIfAttached();
  if (!table || self.pid != ::getpid()) return;
  TableLock lock(*table);
  Object& object = table->objects[self.index];
  if (object.type != ObjectType::Process || object.generation != self.generation || object.process.pid != self.pid) {
    return;
  }
  object.process.reportedExitCode = static_cast<std::uint32_t>(status);
  object.process.exitReported = 1;
}

}  // namespace

bool RegisterSelf(UnitTable& table) {
  const int pid = ::getpid();
  const std::uint64_t startTime = ProcessStartTime(pid).value_or(0);
  bool added = false;
  std::optional<std::uint16_t> index;
  {
    TableLock lock(table);
    index = FindProcess(table, pid);
    // A pid alone may belong to an earlier process, so the start time must match as well;
    // otherwise a new entry is added.
    if (index && table.objects[*index].process.startTime == startTime &&
        table.objects[*index].process.phase != ProcessPhase::Ended) {
      ProcessState& process = table.objects[*index].process;
      if (process.phase == ProcessPhase::Suspended) process.phase = ProcessPhase::Running;
    } else {
      index = AddProcess(table, NewProcess{pid, startTime, program_invocation_short_name, false, false});
      if (!index) return false;
      table.objects[*index].process.phase = ProcessPhase::Running;
      added = true;
    }
    registration.store(Registration{pid, *index, table.objects[*index].generation});
  }
  static std::once_flag exitHook;  // inherited by forked children, so registered once per program
  std::call_once(exitHook, [] { ::on_exit(ReportExit, nullptr); });
  // Done after the lock is released, and only for an entry made here; StartHostProcess rings for
  // the entries it makes.
  if (added) RingKeeper();
  return true;
}

std::optional<SelfEntry> Self() {
  const Registration self = registration.load();
  if (self.pid != ::getpid()) return std::nullopt;
  return SelfEntry{self.index, self.generation};
}

}  // namespace kernel::detail
