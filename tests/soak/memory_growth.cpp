/*
 * Samples come in through Add, which files them by name and then by pid and keeps only the first
 * and the latest figures of each process. Lines and Grown read that store without changing it and
 * both judge by Process::Grew, so the text and the count agree. Add relies on minutes that do not
 * go back, since each new sample overwrites the latest one.
 */
#include "tests/soak/memory_growth.h"

#include <algorithm>

namespace soak {

void MemoryRecord::Add(int minute, const std::vector<WatchedProcess>& processes, const LiveHeaps& liveHeapsKb) {
  if (minute < fromMinute_) return;
  for (const WatchedProcess& p : processes) {
    // A pid without a heap reading is kept as nullopt, not as 0, which Grew would take for a real
    // figure.
    const auto read = liveHeapsKb.find(p.pid);
    const std::optional<std::uint64_t> heapKb =
        read == liveHeapsKb.end() ? std::nullopt : std::optional<std::uint64_t>(read->second);
    std::vector<Process>& seen = processes_[p.name];
    const auto same = std::find_if(seen.begin(), seen.end(), [&](const Process& s) { return s.pid == p.pid; });
    if (same == seen.end()) {
      seen.push_back({p.pid, minute, p.privateKb, minute, p.privateKb, heapKb, std::nullopt, 0});
    } else {
      same->lastMinute = minute;
      same->lastKb = p.privateKb;
      // A sample without a heap reading leaves the earlier heap figure and its minute in place.
      // When the first sample had none, growth stays judged by the private memory.
      if (heapKb) {
        same->lastHeapKb = heapKb;
        same->lastHeapMinute = minute;
      }
    }
  }
}

std::vector<std::string> MemoryRecord::Lines(int endMinute) const {
  const auto at = [endMinute](int minute) {
    return minute == endMinute ? std::string("at the end") : "at minute " + std::to_string(minute);
  };
  const auto figures = [&](const Process& p) {
    std::string text = std::to_string(p.firstKb) + " kB " + at(p.firstMinute);
    if (p.lastMinute != p.firstMinute) text += ", " + std::to_string(p.lastKb) + " kB " + at(p.lastMinute);
    if (p.firstHeapKb) {
      text += "; live heap " + std::to_string(*p.firstHeapKb) + " kB " + at(p.firstMinute);
      if (p.lastHeapKb) text += ", " + std::to_string(*p.lastHeapKb) + " kB " + at(p.lastHeapMinute);
    }
    return text + (p.Grew() ? " (grew more than 1 MB)" : "");
  };
  std::vector<std::string> lines;
  for (const auto& [name, seen] : processes_) {
    if (seen.size() == 1) {
      lines.push_back(name + " private memory " + figures(seen[0]));
      continue;
    }
    std::string line = name + " ran as " + std::to_string(seen.size()) + " processes, each counted from its own first sample:";
    for (const Process& p : seen) {
      line += (&p == &seen.front() ? " pid " : "; pid ") + std::to_string(p.pid) + " " + figures(p);
    }
    lines.push_back(line);
  }
  return lines;
}

int MemoryRecord::Grown() const {
  int grown = 0;
  for (const auto& [name, seen] : processes_) {
    grown += static_cast<int>(std::count_if(seen.begin(), seen.end(), [](const Process& p) { return p.Grew(); }));
  }
  return grown;
}

}  // namespace soak
