// The launcher's switch between two programs: from the microcontroller frame of the other program's
// ModeCode to the first paint of that program on the unit screen. One unit is booted as the unit
// boots (laid out from this build, the microcontroller simulator serving "IRC1:" in this process,
// Corvane.exe starting the programs); then 200 frames switch it between Setting (ModeCode 0x10) and
// Tuner (0x20), each one waited for until the program is in front with its show taken.
//
// The switch is split by what the unit shows from outside, looked at with 50 us sleeps between looks:
//   reaction    the frame sent to the hide of the program in front posted in the ControlBlock
//   hide        the hide posted (kind word 3, pending) to the program's take of it (pending cleared)
//   decompress  the hide taken to the ModeNotice naming the new ModeCode, which the launcher writes
//               after the new skin is decompressed (Tuner's screens need the Dynamic pack as well);
//               the rest of the hidden program's answer (its redraw thread's end) falls in here too
//   show        the ModeNotice to the first screen frame after it, the new program's first paint
// The parts are only as fine as the looks: one that falls between two looks counts as nothing, and a
// hide not seen at all (this process did not run while it lasted) counts with the reaction.
// Counters: the median and the worst switch, the median of each part and of each direction, the mean
// time between two looks and the number of hides not seen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <numeric>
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

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The ModeCode the ModeNotice names: its first word is written last, in one store.
ModeCode NoticedCode(CommMapFile& map) {
  const std::uint32_t head =
      std::atomic_ref(*reinterpret_cast<std::uint32_t*>(&map.Notice)).load(std::memory_order_acquire);
  return static_cast<ModeCode>(head & 0xFFu);
}

struct SwitchTimes {
  double total = 0;
  double reaction = 0;
  double hide = 0;
  double decompress = 0;
  double show = 0;
  int looks = 0;
  bool hideSeen = false;
};

// One switch from the program in front `from` to `to`; nothing when it did not end within the bound.
std::optional<SwitchTimes> SwitchOnce(sim::mcu::McuSimulator& simulator, CommMapFile& map, const Program& from,
                                      const Program& to) {
  const std::uint32_t hide = HideCommand(from.index);
  std::uint32_t framesAtNotice = 0;
  std::optional<Clock::time_point> hidePosted, hideTaken, noticed, painted;
  int looks = 0;

  const Clock::time_point sent = Clock::now();
  simulator.SetMode(to.code);
  while (!painted) {
    ++looks;
    const Clock::time_point now = Clock::now();
    if (now - sent > kBound) return std::nullopt;
    const ControlBlock head = ReadMailboxHead(map.PublishedConfig);
    if (head.CommandWord == hide && !noticed) {
      if (!hidePosted) hidePosted = now;
      if (!hideTaken && !(head.KindWord & MAILBOX_PENDING)) hideTaken = now;
    }
    if (!noticed && NoticedCode(map) == to.code) {
      noticed = now;
      framesAtNotice = pixbase::ScreenFrameNumber();
      if (!hideTaken) hideTaken = now;
    }
    // The program in front was hidden before the ModeNotice: the first frame after it is the new
    // program's paint.
    if (noticed && pixbase::ScreenFrameNumber() != framesAtNotice) painted = now;
    if (!painted) std::this_thread::sleep_for(kLookEvery);
  }

  if (!AwaitWithin(kBound, [&] { return InFrontWithShowTaken(map, to); })) return std::nullopt;
  const bool hideSeen = hidePosted.has_value();
  if (!hideSeen) hidePosted = hideTaken;
  return SwitchTimes{.total = Milliseconds(*painted - sent),
                     .reaction = Milliseconds(*hidePosted - sent),
                     .hide = Milliseconds(*hideTaken - *hidePosted),
                     .decompress = Milliseconds(*noticed - *hideTaken),
                     .show = Milliseconds(*painted - *noticed),
                     .looks = looks,
                     .hideSeen = hideSeen};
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

    std::vector<double> total, reaction, hide, decompress, show, toTuner, toSetting;
    int looks = 0;
    int hidesUnseen = 0;
    for (int i = 0; i < kSwitches; ++i) {
      const bool goesToTuner = i % 2 == 0;
      const Program& from = goesToTuner ? kSetting : kTuner;
      const Program& to = goesToTuner ? kTuner : kSetting;
      std::this_thread::sleep_for(kSettle);
      const std::optional<SwitchTimes> times =
          SwitchOnce(simulator, *map, from, to);
      if (!times) {
        state.SkipWithError(("switch " + std::to_string(i) + " did not end").c_str());
        return;
      }
      total.push_back(times->total);
      reaction.push_back(times->reaction);
      hide.push_back(times->hide);
      decompress.push_back(times->decompress);
      show.push_back(times->show);
      (goesToTuner ? toTuner : toSetting).push_back(times->total);
      looks += times->looks;
      if (!times->hideSeen) ++hidesUnseen;
    }

    const double median = Median(total);
    state.SetIterationTime(median / 1000);
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = *std::max_element(total.begin(), total.end());
    state.counters["reaction_ms"] = Median(reaction);
    state.counters["hide_ms"] = Median(hide);
    state.counters["decompress_ms"] = Median(decompress);
    state.counters["show_ms"] = Median(show);
    state.counters["to_tuner_ms"] = Median(toTuner);
    state.counters["to_setting_ms"] = Median(toSetting);
    state.counters["look_us"] = std::accumulate(total.begin(), total.end(), 0.0) * 1000 / looks;
    state.counters["hides_unseen"] = hidesUnseen;
  }
}
BENCHMARK(LauncherSwitchSettingTuner)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
