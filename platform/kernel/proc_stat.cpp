#include "platform/kernel/proc_stat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace kernel::detail {

std::optional<std::uint64_t> ProcessStartTime(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(file, text)) return std::nullopt;
  // The name in parentheses may hold spaces and parentheses itself: fields are counted after the
  // last ')'. The start time is field 22; the one after ')' is field 3.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 1));
  std::string field;
  for (int index = 3; index <= 22; ++index) {
    if (!(fields >> field)) return std::nullopt;
  }
  return std::strtoull(field.c_str(), nullptr, 10);
}

std::optional<std::uint64_t> PrivateMemoryBytes(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/smaps");
  if (!file) return std::nullopt;
  std::uint64_t kilobytes = 0;
  bool privateMapping = false;
  std::string line;
  while (std::getline(file, line)) {
    // A mapping's header: "start-end perms offset dev inode [path]"; perms end in 'p' (private)
    // or 's' (shared). Its fields follow as "Name: value kB".
    const auto space = line.find(' ');
    if (space != std::string::npos && line.find('-') < space && space + 4 < line.size()) {
      privateMapping = line[space + 4] == 'p';
      continue;
    }
    if (!privateMapping) continue;
    if (line.rfind("Private_Clean:", 0) == 0 || line.rfind("Private_Dirty:", 0) == 0) {
      kilobytes += std::strtoull(line.c_str() + line.find(':') + 1, nullptr, 10);
    }
  }
  return kilobytes * 1024;
}

}  // namespace kernel::detail
