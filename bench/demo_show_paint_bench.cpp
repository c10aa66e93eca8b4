// One paint of Demo's show (a picture read from the data file, decompressed straight into the
// drawing buffer and shown) and one paint of its menu (the picture, the box, the buttons and six
// texts rendered anew), set against a plain copy of one screen in the same run.
// Run with --benchmark_repetitions=N --benchmark_report_aggregates_only=true for the medians.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/screen_copy_baseline.h"
#include "demo/demo_app.h"
#include "demo/demo_state.h"
#include "framework/comm_map_layout.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/pixbase/surfaces.h"
#include "sim/unit/layout.h"

namespace {

std::string BuildDir() {
  if (const char* build = std::getenv("UNIT_BUILD_DIR")) return build;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

// A unit laid out from this build, Demo started and shown in English.
struct DemoShown {
  DemoShown() {
    std::string error;
    unitsim::LayOutUnitRoot({unit.root(), BuildDir(), false}, &error);
    demo::InitApp();
    DD_Init(1);
    demo::OnShow(SystemConfig{});
  }
  kernel::ScopedTestUnit unit;
};

DemoShown& Shown() {
  static DemoShown shown;
  return shown;
}

void BM_DemoShowPaint(benchmark::State& state) {
  Shown();
  demo::Demo().MenuShown = 0;
  for (auto _ : state) demo::DrawDemo();  // the next picture each time, through the whole show
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixbase::kScreenBytes));
}
BENCHMARK(BM_DemoShowPaint)->Unit(benchmark::kMicrosecond);

void BM_DemoMenuPaint(benchmark::State& state) {
  Shown();
  demo::Demo().MenuShown = 1;
  for (auto _ : state) demo::DrawDemo();
  demo::Demo().MenuShown = 0;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixbase::kScreenBytes));
}
BENCHMARK(BM_DemoMenuPaint)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PlainScreenCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
