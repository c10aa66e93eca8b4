#pragma once
// The unit's processes in its object table: one process object per process, started by the unit
// or attached by itself, alive until it ends and its last handle is closed. Called with the table
// lock held.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/kernel/table_lock.h"

namespace kernel::detail {

struct NewProcess {
  std::int32_t pid;  // 0 while a start has not yet forked
  std::uint64_t startTime;
  std::string_view image;
  bool startedByUnit;
  bool platformService;
};

// A process object holding one reference for the life of the process.
std::optional<std::uint16_t> AddProcess(UnitTable& table, const NewProcess& process);

// The newest process object of that id (a live one first).
std::optional<std::uint16_t> FindProcess(UnitTable& table, std::int32_t pid);

// The process ended: its exit code is kept, its mutexes are abandoned, the waiter records of its
// threads are let go, its waiters are woken, and the reference it held for its life is dropped.
void EndProcess(TableLock& lock, std::uint16_t index, std::uint32_t exitCode);

// The exit code of a process that ended, from what is known: the status the host reported
// (when the keeper is its parent), the code the process reported on its way out, the code a
// terminate asked for.
struct HostExit {
  bool known;
  bool exited;  // else killed by a signal
  int value;    // exit status or signal
};
std::uint32_t ChooseExitCode(const ProcessState& process, const HostExit& host);

}  // namespace kernel::detail
