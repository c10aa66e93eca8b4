/*
 * Watches processes from outside through three sources: files under /proc, text they have already
 * printed, and gdb. ProcessTree scans /proc once for parent links, then walks down from the root,
 * reading each process's name and private memory on the way. The text functions keep no state and
 * look for fixed marker strings, so they depend on the exact wording of the messages. StacksOf and
 * LiveHeapKb both go through GdbBatch, and LiveHeapKb has GdbValue pick the number out of what gdb
 * printed.
 */
#include "tests/soak/unit_watch.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace soak {
namespace {

// An unreadable file gives an empty string, which is how the callers notice that a process has
// gone.
std::string FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The parent of a process from /proc/PID/stat (the field after the name, which may hold spaces).
pid_t ParentOf(const std::string& stat) {
  // The last parenthesis ends the name even when the name holds one itself: "42 (a) b) S 7" leaves
  // "S 7", so the parent is 7.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(stat.substr(close + 2));
  char state = 0;
  pid_t parent = 0;
  rest >> state >> parent;
  return parent;
}

// Sums in kB; a process whose file cannot be read counts as 0.
std::uint64_t PrivateKbOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::uint64_t total = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Private_Clean:", 0) == 0 || line.rfind("Private_Dirty:", 0) == 0) {
      // stoull skips the padding and stops before the unit, so "Private_Dirty:   120 kB" adds 120.
      total += std::stoull(line.substr(line.find(':') + 1));
    }
  }
  return total;
}

}  // namespace

std::vector<WatchedProcess> ProcessTree(pid_t root) {
  std::multimap<pid_t, pid_t> children;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename().string();
    // Only all-digit names are processes, and stoi below would throw on a name without digits.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    children.emplace(ParentOf(FirstLine(entry.path() / "stat")), std::stoi(name));
  }
  std::vector<WatchedProcess> tree;
  std::vector<pid_t> pending = {root};
  while (!pending.empty()) {
    const pid_t pid = pending.back();
    pending.pop_back();
    const std::string name = FirstLine("/proc/" + std::to_string(pid) + "/comm");
    if (name.empty()) continue;  // gone meanwhile
    tree.push_back({pid, name, PrivateKbOf(pid)});
    // The children come from the one scan above, so a process started after it is not in the tree.
    const auto [first, last] = children.equal_range(pid);
    for (auto it = first; it != last; ++it) pending.push_back(it->second);
  }
  return tree;
}

bool HasSanitizerReport(const std::string& text) {
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                           "SUMMARY: UndefinedBehaviorSanitizer", "AddressSanitizer:DEADLYSIGNAL"}) {
    if (text.find(mark) != std::string::npos) return true;
  }
  return false;
}

int RestartsTold(const std::string& text) {
  int count = 0;
  for (std::size_t at = text.find("unit: restart requested"); at != std::string::npos; at = text.find("unit: restart requested", at + 1)) {
    ++count;
  }
  return count;
}

// A line counts only when it holds both the function's name and the text of the wait that gave up,
// and it counts for one kind at most.
GaveUpWaits GaveUpWaitsIn(const std::string& log) {
  GaveUpWaits waits;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("SendHideToApp--APP") != std::string::npos && line.find(" did not answer!!!") != std::string::npos) {
      waits.hides.push_back(line);
    } else if (line.find("AppCommandBlock--APP") != std::string::npos && line.find(" did not take its command!!!") != std::string::npos) {
      ++waits.commands;
    } else if (line.find("CCorvaneDlg::AppResume APP") != std::string::npos && line.find(" InitOK timeout!!!") != std::string::npos) {
      ++waits.starts;
    }
  }
  return waits;
}

UnitEnd ClassifyEnd(int waitStatus, int stopSignal) {
  // With a stop signal of 15, death by 15 is Stopped and death by 11 is Crashed.
  if (WIFSIGNALED(waitStatus)) return WTERMSIG(waitStatus) == stopSignal ? UnitEnd::Stopped : UnitEnd::Crashed;
  if (WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0) return UnitEnd::Stopped;
  return UnitEnd::Failed;
}

const char* UnitEndName(UnitEnd end) {
  switch (end) {
    case UnitEnd::Stopped: return "stopped";
    case UnitEnd::Failed: return "failed";
    case UnitEnd::Crashed: return "crashed";
  }
  return "?";
}

namespace {

// What gdb prints in batch mode, attached to the process, for the commands.
std::string GdbBatch(pid_t pid, const std::string& commands) {
  // The shell parses this line, so callers quote each gdb command to keep it one argument; 2>&1
  // puts gdb's own errors in the returned text.
  const std::string command = "gdb -p " + std::to_string(pid) + " -batch -nx " + commands + " 2>&1";
  std::string output;
  if (std::FILE* gdb = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, gdb)) > 0;) output.append(buffer, got);
    ::pclose(gdb);
  }
  return output;
}

}  // namespace

std::string StacksOf(pid_t pid) { return GdbBatch(pid, "-ex 'thread apply all bt'"); }

std::optional<std::uint64_t> GdbValue(const std::string& output) {
  const std::size_t at = output.find("$1 = ");
  if (at == std::string::npos) return std::nullopt;
  const char* digits = output.c_str() + at + 5;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(digits, &end, 10);
  // No digits after the mark means no value, which keeps a printed 0 distinct from a failure.
  if (end == digits) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> LiveHeapKb(pid_t pid) {
  // The cast gives gdb the return type, which it needs to call a function that has no debug
  // information.
  const auto bytes = GdbValue(GdbBatch(pid, "-ex 'print (unsigned long)__sanitizer_get_current_allocated_bytes()'"));
  if (!bytes) return std::nullopt;
  // Rounds down: 2715021 bytes are 2651 kB.
  return *bytes / 1024;
}

}  // namespace soak
