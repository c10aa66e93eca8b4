#include "tests/soak/memory_growth.h"

#include <algorithm>

namespace soak {

void MemoryRecord::Add(int minute, const std::vector<WatchedProcess>& processes) {
  if (minute < fromMinute_) return;
  for (const WatchedProcess& p : processes) {
    std::vector<Process>& seen = processes_[p.name];
    const auto same = std::find_if(seen.begin(), seen.end(), [&](const Process& s) { return s.pid == p.pid; });
    if (same == seen.end()) {
      seen.push_back({p.pid, minute, p.privateKb, minute, p.privateKb});
    } else {
      same->lastMinute = minute;
      same->lastKb = p.privateKb;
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
