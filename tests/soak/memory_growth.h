#pragma once
// The private memory of the unit's processes as the load soak samples it every minute, and what it
// says at the end. Growth is counted per process, a name and a pid, from its own first sample at or
// after the minute growth is counted from: a program that ended and was started anew (Demo ends by
// itself and the next frame of its screen starts it again; a restart starts every process anew)
// is told as the processes it ran as, each with its own figures, never as growth of one process.
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/soak/unit_watch.h"

namespace soak {

inline constexpr int kGrowthFromMinute = 10;
inline constexpr std::uint64_t kGrowthLimitKb = 1024;

class MemoryRecord {
 public:
  explicit MemoryRecord(int fromMinute = kGrowthFromMinute) : fromMinute_(fromMinute) {}

  // The processes' memory at this minute; samples before the minute growth is counted from are
  // left out.
  void Add(int minute, const std::vector<WatchedProcess>& processes);

  // One line per name, by name: "Setting.exe private memory 47740 kB at minute 10, 49824 kB at the
  // end", the last sample being at `endMinute`; a name that ran as several processes one line with
  // each process's pid and figures. A process that grew more than the limit says so.
  std::vector<std::string> Lines(int endMinute) const;
  // The processes that grew more than the limit from their first sample to their last.
  int Grown() const;

 private:
  struct Process {
    pid_t pid;
    int firstMinute;
    std::uint64_t firstKb;
    int lastMinute;
    std::uint64_t lastKb;
    bool Grew() const { return lastKb > firstKb + kGrowthLimitKb; }
  };
  int fromMinute_;
  std::map<std::string, std::vector<Process>> processes_;  // by name, in the order they were first seen
};

}  // namespace soak
