#pragma once
// A host process's context switches and processor time, summed over its threads from /proc: what
// the idle benchmarks count over their quiet seconds.
#include <dirent.h>
#include <sys/types.h>

#include <fstream>
#include <sstream>
#include <string>

namespace bench_usage {

struct Usage {
  long long switches = 0;
  long long cpuTicks = 0;  // user + system, in clock ticks
};

// Sums over every thread of the process.
inline Usage UsageOf(pid_t pid) {
  Usage usage;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = ::opendir(tasks.c_str());
  if (!dir) return usage;
  while (dirent* entry = ::readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const std::string task = tasks + "/" + entry->d_name;
    std::ifstream status(task + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
        usage.switches += std::stoll(line.substr(line.find(':') + 1));
      }
    }
    std::ifstream statFile(task + "/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), {});
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14 || i == 15) usage.cpuTicks += std::stoll(field);
    }
  }
  ::closedir(dir);
  return usage;
}

}  // namespace bench_usage
