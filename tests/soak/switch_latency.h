#pragma once
// The switch latencies the load soak measures, summed up per period: their count, median and worst,
// and the parts of the worst switch (platform/pixbase/switch_trace.h), so that the report shows where
// a slow switch lost its time.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/pixbase/switch_trace.h"

namespace soak {

struct LatencySummary {
  std::size_t count = 0;
  double medianMs = 0, worstMs = 0;
  std::string worstParts;  // DescribeSwitchParts of the worst switch; empty without switches
};

inline LatencySummary Summarize(const std::vector<pixbase::SwitchTiming>& switches) {
  LatencySummary s;
  s.count = switches.size();
  if (switches.empty()) return s;
  std::vector<double> ms;
  for (const pixbase::SwitchTiming& t : switches) ms.push_back(t.totalMs);
  std::sort(ms.begin(), ms.end());
  const std::size_t n = ms.size();
  s.medianMs = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  const auto worst = std::max_element(switches.begin(), switches.end(),
                                      [](const auto& a, const auto& b) { return a.totalMs < b.totalMs; });
  s.worstMs = worst->totalMs;
  s.worstParts = pixbase::DescribeSwitchParts(*worst);
  return s;
}

// "switch latency, minutes 1-5: 10 switches, median 12.0 ms, worst 40.1 ms (launcher took the
// frame 0.2, ...)".
inline std::string LatencyLine(int firstMinute, int lastMinute, const LatencySummary& s) {
  char head[160];
  std::snprintf(head, sizeof head, "switch latency, minutes %d-%d: %zu switches, median %.1f ms, worst %.1f ms",
                firstMinute, lastMinute, s.count, s.medianMs, s.worstMs);
  return s.count == 0 ? head : head + (" (" + s.worstParts + ")");
}

}  // namespace soak
