// Starting a program of the unit: a double fork, so that the program's parent is the unit's
// keeper (a child subreaper) and never the starter, and a gate the new process waits at before it
// executes anything of its own.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include "platform/fs/path.h"
#include "platform/fs/unique_fd.h"
#include "platform/fs/unit_root.h"
#include "platform/fs/utf.h"
#include "platform/kernel/attachment.h"
#include "platform/kernel/error.h"
#include "platform/kernel/keeper_control.h"
#include "platform/kernel/objects.h"
#include "platform/kernel/proc_stat.h"
#include "platform/kernel/process.h"
#include "platform/kernel/process_table.h"
#include "platform/kernel/start_gates.h"

extern char** environ;

namespace kernel {
namespace {

// The exit code of a held process that never became its program, and of a start that is discarded.
constexpr int kChildFailed = 127;

// Everything the new process needs, built before the fork: after it only system calls run.
struct Launch {
  std::string path;
  // Owns the bytes that argv and envp point into, so it must not change once those are filled.
  std::vector<std::string> strings;
  std::vector<char*> argv;
  std::vector<char*> envp;
};

void BuildLaunch(Launch& launch, const std::string& hostPath, std::u16string_view argument) {
  launch.path = hostPath;
  std::error_code ignored;
  // Made absolute so that the program finds the same root even after a change of working
  // directory.
  const std::string root = std::filesystem::absolute(fs::UnitRoot(), ignored).string();
  launch.strings.push_back(hostPath);
  const std::size_t argumentCount = argument.empty() ? 1 : 2;
  if (!argument.empty()) launch.strings.push_back(fs::ToUtf8(argument));
  for (char** entry = environ; entry && *entry; ++entry) {
    // An inherited UNIT_ROOT is left out, so the one added below is the only one. The '=' is part
    // of the comparison, so a name such as UNIT_ROOT_X is kept.
    if (std::strncmp(*entry, "UNIT_ROOT=", 10) != 0) launch.strings.emplace_back(*entry);
  }
  launch.strings.push_back("UNIT_ROOT=" + root);
  // Pointers are taken only after the last push_back, because a growing vector moves its strings.
  // With an argument, strings 0 and 1 go to argv and the rest to envp; without one, only string 0
  // goes to argv.
  for (std::size_t i = 0; i < launch.strings.size(); ++i) {
    (i < argumentCount ? launch.argv : launch.envp).push_back(launch.strings[i].data());
  }
  launch.argv.push_back(nullptr);
  launch.envp.push_back(nullptr);
}

// The file must be there, be a regular file and look like a program.
bool CheckExecutable(const std::string& hostPath) {
  struct stat info{};
  if (::stat(hostPath.c_str(), &info) != 0) {
    SetLastError(errno == ENOTDIR ? kErrorPathNotFound : kErrorFileNotFound);
    return false;
  }
  if (!S_ISREG(info.st_mode) || ::access(hostPath.c_str(), X_OK) != 0) {
    SetLastError(kErrorAccessDenied);
    return false;
  }
  fs::UniqueFd fd(::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC));
  char magic[4] = {};
  // All four bytes must be read, so a shorter file is refused as a bad format even if it begins
  // with "#!".
  const bool read = fd && ::read(fd.get(), magic, sizeof magic) == sizeof magic;
  if (!read || (std::memcmp(magic, "\x7f" "ELF", 4) != 0 && std::memcmp(magic, "#!", 2) != 0)) {
    SetLastError(kErrorBadExeFormat);
    return false;
  }
  return true;
}

// The new process: drops every descriptor but the standard ones and its gate, restores the
// signals a program expects, waits at the gate and becomes the program.
[[noreturn]] void RunHeld(const Launch& launch, int gate) {
  // The inherited write end of the gate is closed here too; if the held process kept it, its read
  // below would never see the end of file when the starter goes away. With the gate at 3 there is
  // nothing below it to close.
  if (gate > 3) ::syscall(SYS_close_range, 3u, static_cast<unsigned>(gate - 1), 0u);
  ::syscall(SYS_close_range, static_cast<unsigned>(gate + 1), UINT_MAX, 0u);
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction old{};
    // Only ignored signals need a reset, since execve keeps them ignored but puts handled ones
    // back to the default.
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) {
      struct sigaction reset{};
      reset.sa_handler = SIG_DFL;
      ::sigaction(signal, &reset, nullptr);
    }
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  char go = 0;
  ssize_t got;
  do {
    got = ::read(gate, &go, 1);
  } while (got < 0 && errno == EINTR);
  if (got != 1) ::_exit(kChildFailed);  // the starter went away without resuming
  ::execve(launch.path.c_str(), launch.argv.data(), launch.envp.data());
  ::_exit(kChildFailed);
}

// Forks the held process through an intermediate that exits at once; returns its id.
pid_t ForkHeld(const Launch& launch, int gateRead) {
  // Carries the held process's id back, because the starter is not its parent and cannot learn the
  // id from its own fork.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  const pid_t middle = ::_Fork();
  if (middle == 0) {
    ::close(report[0]);
    const pid_t held = ::_Fork();
    if (held == 0) {
      ::close(report[1]);
      RunHeld(launch, gateRead);
    }
    // If the second fork failed, this sends -1, which the starter returns as its failure value.
    [[maybe_unused]] auto written = ::write(report[1], &held, sizeof held);
    ::_exit(0);
  }
  ::close(report[1]);
  // Stays -1 when the first fork fails or the intermediate ends without reporting.
  pid_t held = -1;
  if (middle > 0) {
    ssize_t got;
    do {
      got = ::read(report[0], &held, sizeof held);
    } while (got < 0 && errno == EINTR);
    if (got != sizeof held) held = -1;
    // Collects the intermediate, which would otherwise remain as a zombie of the starter.
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  ::close(report[0]);
  return held;
}

// "/srv/unit/Tuner.exe" gives "Tuner.exe"; a path without a slash is returned whole.
std::string ImageName(const std::string& hostPath) {
  const auto slash = hostPath.find_last_of('/');
  return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

void DiscardStart(detail::UnitTable& table, const ProcessInfo& info, std::uint16_t index) {
  detail::TableLock lock(table);
  detail::CloseHandleLocked(lock, info.process);
  detail::CloseHandleLocked(lock, info.thread);
  detail::EndProcess(lock, index, kChildFailed);
}

}  // namespace

bool StartHostProcess(const std::string& hostPath, std::u16string_view argument, const StartOptions& options,
                      ProcessInfo* started) {
  detail::UnitTable* table = detail::Table();
  if (!table || !CheckExecutable(hostPath)) return false;
  Launch launch;
  BuildLaunch(launch, hostPath, argument);
  detail::EnsureKeeper();

  ProcessInfo info;
  std::uint16_t index = 0;
  std::uint16_t generation = 0;
  {
    detail::TableLock lock(*table);
    // The entry and its handles are made before the fork, so a full table is noticed while there
    // is no process to undo.
    auto added = detail::AddProcess(
        *table, detail::NewProcess{0, 0, ImageName(hostPath), true, options.platformService});
    if (!added) {
      SetLastError(kErrorNotEnoughMemory);
      return false;
    }
    index = *added;
    generation = table->objects[index].generation;
    info.process = detail::NewHandle(*table, index, detail::HandleKind::Object);
    info.thread = detail::NewHandle(*table, index, detail::HandleKind::ProcessThread);
  }
  int gate[2] = {-1, -1};
  pid_t pid = -1;
  // If a handle or the pipe is missing, nothing is forked and pid stays -1, which leads to the
  // common failure path below.
  if (info.process != kNoHandle && info.thread != kNoHandle && ::pipe2(gate, O_CLOEXEC) == 0) {
    pid = ForkHeld(launch, gate[0]);
    ::close(gate[0]);
  }
  // The held process is still waiting, as gate[1] is open here, so its start time can be read
  // before it runs the program.
  const std::optional<std::uint64_t> startTime = pid > 0 ? detail::ProcessStartTime(pid) : std::nullopt;
  if (!startTime) {
    if (gate[1] >= 0) ::close(gate[1]);  // a held process that did start ends at its closed gate
    DiscardStart(*table, info, index);
    SetLastError(kErrorNotEnoughMemory);
    return false;
  }
  {
    detail::TableLock lock(*table);
    detail::ProcessState& process = table->objects[index].process;
    // Id, start time and phase change under one lock, so no other process sees an entry with only
    // some of them set.
    process.pid = pid;
    process.startTime = *startTime;
    process.phase = detail::ProcessPhase::Suspended;
  }
  // ResumeThread opens the gate by this index and generation, so it has to be kept before the
  // resume below and before the caller gets the handles.
  detail::KeepGate(index, generation, gate[1]);
  detail::RingKeeper();
  info.processId = static_cast<std::uint32_t>(pid);
  // On Linux the primary thread's id equals the process id.
  info.threadId = static_cast<std::uint32_t>(pid);
  // A start that is not suspended takes the same path and merely opens the gate at once.
  if (!options.suspended) ResumeThread(info.thread);
  if (started) *started = info;
  return true;
}

bool StartProcess(std::u16string_view unitPath, std::u16string_view argument, const StartOptions& options,
                  ProcessInfo* started) {
  const std::optional<std::string> hostPath = fs::ToHostPath(unitPath, fs::Resolve::Existing);
  // Whatever keeps the path from resolving is reported as a missing file; the finer errors come
  // from CheckExecutable.
  if (!hostPath) {
    SetLastError(kErrorFileNotFound);
    return false;
  }
  return StartHostProcess(*hostPath, argument, options, started);
}

}  // namespace kernel
