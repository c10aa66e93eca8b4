// The launcher's switch between two programs: from the microcontroller frame of the other program's
// ModeCode to the first paint of that program on the unit screen. One unit is booted as the unit
// boots (laid out from this build, the microcontroller simulator serving "IRC1:" in this process,
// Corvane.exe starting the programs); then 200 frames switch it between Setting (ModeCode 0x10) and
// Tuner (0x20), each one waited for until the program is in front with its show taken.
//
// The switch is split by the unit's switch trace (platform/pixbase/switch_trace.h), each part
// ending at the step it names: the launcher took the frame, its rules, the hide answered, the skin
// decompressed and the ModeNotice written, the switch notice posted, the show taken by the new
// program, its redraw thread's first paint begun, its first frame shown. The end is the time the
// display library stamped on that first frame, so a look that comes late does not lengthen it.
// Counters: the median and the worst switch, the median of each part and of each direction, the
// parts of the worst switch (worst_<part>_ms) and the switches the trace did not cover.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "corvane/launcher_devices.h"
#include "framework/comm_map_layout.h"
#include "framework/control_block.h"
#include "platform/fs/registry.h"
#include "platform/kernel/process.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/section.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/switch_trace.h"
#include "platform/pixbase/text_texture.h"
#include "platform/win/touch_calibration.h"
#include "platform/win/window.h"
#include "sim/mcu/simulator.h"
#include "sim/unit/layout.h"

#include "bench/booted_unit.h"

namespace {

using namespace booted_unit;

constexpr int kSwitches = 200;
// Between two switches, as frames come on the unit: the launcher ends its handling of the last one.
constexpr auto kSettle = std::chrono::milliseconds(5);

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The counter name of a part.
std::string PartName(std::uint32_t step) {
  static constexpr const char* kNames[] = {"frame", "rules", "hide", "skin", "notice", "wake", "start", "paint"};
  return kNames[std::min<std::uint32_t>(step, pixbase::SWITCH_STEPS)];
}

// One switch to `to`; nothing when its first frame was not shown within the bound.
std::optional<pixbase::SwitchTiming> SwitchOnce(sim::mcu::McuSimulator& simulator, CommMapFile& map, const Program& to) {
  const std::int64_t sent = pixbase::SwitchClockNs();
  simulator.SetMode(to.code);
  std::optional<pixbase::SwitchTiming> timing = pixbase::AwaitSwitchShown(sent, to.index, to.code, kBoundMs);
  if (!timing || !AwaitWithin(kBound, [&] { return InFrontWithShowTaken(map, to); })) return std::nullopt;
  return timing;
}

void LauncherSwitchSettingTuner(benchmark::State& state) {
  for (auto _ : state) {
    kernel::ScopedTestUnit unit;
    sim::mcu::McuSimulator simulator;
    std::string problem;
    CommMapFile* map = BootToSettingInFront(unit, simulator, &problem);
    if (!map) {
      state.SkipWithError(problem.c_str());
      break;
    }

    std::vector<double> total, toTuner, toSetting;
    std::map<std::string, std::vector<double>> parts;
    pixbase::SwitchTiming worst;
    int untraced = 0;
    for (int i = 0; i < kSwitches; ++i) {
      const bool goesToTuner = i % 2 == 0;
      const Program& to = goesToTuner ? kTuner : kSetting;
      std::this_thread::sleep_for(kSettle);
      const std::optional<pixbase::SwitchTiming> timing = SwitchOnce(simulator, *map, to);
      if (!timing) {
        state.SkipWithError(("switch " + std::to_string(i) + " did not end").c_str());
        return;
      }
      total.push_back(timing->totalMs);
      (goesToTuner ? toTuner : toSetting).push_back(timing->totalMs);
      if (timing->parts.empty()) ++untraced;
      for (const pixbase::SwitchPart& part : timing->parts) parts[PartName(part.step)].push_back(part.ms);
      if (timing->totalMs > worst.totalMs) worst = *timing;
    }

    const double median = Median(total);
    state.SetIterationTime(median / 1000);
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = worst.totalMs;
    for (const auto& [name, ms] : parts) state.counters[name + "_ms"] = Median(ms);
    for (const pixbase::SwitchPart& part : worst.parts) state.counters["worst_" + PartName(part.step) + "_ms"] += part.ms;
    state.counters["to_tuner_ms"] = Median(toTuner);
    state.counters["to_setting_ms"] = Median(toSetting);
    state.counters["untraced"] = untraced;
  }
}
BENCHMARK(LauncherSwitchSettingTuner)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
