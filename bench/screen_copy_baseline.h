#pragma once
// The baseline the paint benchmarks are set against: a plain copy of one screen (800 x 480 x 2
// bytes), the least a full-screen paint can cost. Each benchmark registers it last in its run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/pixbase/screen_size.h"

inline void BM_PlainScreenCopy(benchmark::State& state) {
  std::vector<uint16_t> from(pixbase::kScreenPixels, 0x1234), to(pixbase::kScreenPixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), pixbase::kScreenBytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixbase::kScreenBytes));
}
