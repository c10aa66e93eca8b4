#pragma once
// The switch latencies the load soak measures, summed up per period: their count, median and worst.
#include <algorithm>
#include <vector>

namespace soak {

struct LatencySummary {
  std::size_t count = 0;
  double medianMs = 0, worstMs = 0;
};

inline LatencySummary Summarize(std::vector<double> ms) {
  LatencySummary s{ms.size()};
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  const std::size_t n = ms.size();
  s.medianMs = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  s.worstMs = ms.back();
  return s;
}

}  // namespace soak
