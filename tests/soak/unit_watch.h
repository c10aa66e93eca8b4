#pragma once
// The load soak's watch on a booted unit from outside: the unit's processes (the boot process and
// everything it started), the private memory of each, the sanitizer reports in the unit's output,
// how the boot process ended, and every thread's stack of a hung unit (gdb in batch mode).
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace soak {

struct WatchedProcess {
  pid_t pid = 0;
  std::string name;
  std::uint64_t privateKb = 0;  // Private_Clean + Private_Dirty
};

// The process `root` and all its descendants, the root first.
std::vector<WatchedProcess> ProcessTree(pid_t root);

// True when the text holds a report of the address, leak or undefined-behaviour sanitizer, or a
// crash that the runtime printed.
bool HasSanitizerReport(const std::string& text);

// The number of restarts that the unit asked for itself (a program's restart request: card removal
// while a navigation program runs, an update) that the boot process tells in the text of its output.
int RestartsTold(const std::string& text);

// The launcher's bounded waits that gave up, as its debug lines in the text of the unit's log tell
// them: a hide that a program left unanswered until the launcher's bound (that program is
// deadlocked), a command that a program did not take in time, a program started that never told
// InitOK.
struct GaveUpWaits {
  std::vector<std::string> hides;  // the log's lines of the hides
  int commands = 0;
  int starts = 0;
};
GaveUpWaits GaveUpWaitsIn(const std::string& log);

enum class UnitEnd {
  Stopped,     // exit code 0: the soak stopped it, or a restart that ends the boot
  Failed,      // another exit code
  Crashed,     // killed by a signal the soak did not send
};
// How the boot process ended, from its wait status; `stopSignal` is the signal the soak sends.
UnitEnd ClassifyEnd(int waitStatus, int stopSignal);
const char* UnitEndName(UnitEnd end);

// Every thread's stack of the process, as gdb prints it in batch mode.
std::string StacksOf(pid_t pid);

// What the process's own allocations hold now, as the address sanitizer's allocator counts them
// (gdb calls __sanitizer_get_current_allocated_bytes in the process, paused for a second or two):
// the program's live heap without the sanitizer's records (its quarantine, the stacks of every
// allocation, its size classes' regions), which grow in the private memory without a leak. None
// when the process has no sanitizer or gdb cannot reach it.
std::optional<std::uint64_t> LiveHeapKb(pid_t pid);

// The value gdb printed for its first expression ("$1 = 2715021"); none when it printed none.
std::optional<std::uint64_t> GdbValue(const std::string& output);

}  // namespace soak
