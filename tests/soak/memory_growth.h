#pragma once
// The private memory of the unit's processes as the load soak samples it every minute, and what it
// says at the end. Growth is counted per process, a name and a pid, from its own first sample at or
// after the minute growth is counted from: a program that ended and was started anew (Demo ends by
// itself and the next frame of its screen starts it again; a restart starts every process anew)
// is told as the processes it ran as, each with its own figures, never as growth of one process.
// Where the live heap was read at a process's first sample and at a later one (the sanitizer
// build), its growth is judged by the heap: the private memory then also holds the sanitizer's own
// records, which grow without a leak; the private figures are told beside it.
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/soak/unit_watch.h"

namespace soak {

inline constexpr int kGrowthFromMinute = 10;
inline constexpr std::uint64_t kGrowthLimitKb = 1024;

class MemoryRecord {
 public:
  explicit MemoryRecord(int fromMinute = kGrowthFromMinute) : fromMinute_(fromMinute) {}

  // The live heaps read (LiveHeapKb), by pid.
  using LiveHeaps = std::map<pid_t, std::uint64_t>;

  // The processes' memory at this minute, with the live heaps of those whose heap was read;
  // samples before the minute growth is counted from are left out.
  void Add(int minute, const std::vector<WatchedProcess>& processes, const LiveHeaps& liveHeapsKb = {});

  // One line per name, by name: "Setting.exe private memory 47740 kB at minute 10, 49824 kB at the
  // end; live heap 2651 kB at minute 10, 2660 kB at the end", the last sample being at `endMinute`;
  // a name that ran as several processes one line with each process's pid and figures. A process
  // that grew more than the limit says so.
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
    std::optional<std::uint64_t> firstHeapKb;  // at the first sample
    std::optional<std::uint64_t> lastHeapKb;   // at the last sample that read it after the first
    int lastHeapMinute = 0;
    bool Grew() const {
      if (firstHeapKb && lastHeapKb) return *lastHeapKb > *firstHeapKb + kGrowthLimitKb;
      return lastKb > firstKb + kGrowthLimitKb;
    }
  };
  int fromMinute_;
  std::map<std::string, std::vector<Process>> processes_;  // by name, in the order they were first seen
};

}  // namespace soak
