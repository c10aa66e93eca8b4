#include "platform/win/owner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace win::detail {
namespace {

struct ProcessStat {
  char state;
  std::uint64_t startTime;
};

// Fields 3 (state) and 22 (start time) of /proc/<pid>/stat; the name in field 2 may hold spaces and
// parentheses, so the fields are counted from its last ')'.
std::optional<ProcessStat> ReadStat(int pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char text[1024];
  const ssize_t n = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (n <= 0) return std::nullopt;
  text[n] = '\0';
  const char* p = std::strrchr(text, ')');
  if (!p || p[1] != ' ' || p[2] == '\0') return std::nullopt;
  ProcessStat stat{p[2], 0};
  p += 2;
  for (int field = 3; field < 22; ++field) {
    p = std::strchr(p, ' ');
    if (!p) return std::nullopt;
    ++p;
  }
  stat.startTime = std::strtoull(p, nullptr, 10);
  return stat;
}

}  // namespace

Owner CurrentOwner() {
  // The start time of this process, read once per process (a forked child reads its own).
  static thread_local int cachedPid = 0;
  static thread_local std::uint64_t cachedStart = 0;
  const int pid = ::getpid();
  if (cachedPid != pid) {
    const auto stat = ReadStat(pid);
    cachedStart = stat ? stat->startTime : 0;
    cachedPid = pid;
  }
  return Owner{pid, static_cast<std::int32_t>(::gettid()), cachedStart};
}

bool SameThread(const Owner& a, const Owner& b) { return SameProcess(a, b) && a.tid == b.tid; }

bool SameProcess(const Owner& a, const Owner& b) { return a.pid == b.pid && a.startTime == b.startTime; }

bool OwnerProcessAlive(const Owner& owner) {
  const auto stat = ReadStat(owner.pid);
  return stat && stat->state != 'Z' && stat->state != 'X' && stat->startTime == owner.startTime;
}

}  // namespace win::detail
