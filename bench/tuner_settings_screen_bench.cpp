// Tuner's processor time with the QuickSettingsPanel alone on screen 15, which repaints at every
// wake of its redraw thread, against the radio screen at rest measured the same way in the same run.
// One unit is booted as the unit boots (booted_unit.h); the microcontroller shows the radio
// (ModeCode 0x20), then screen 15 (0x1A). Each screen is left to settle (its entry and slide-in),
// then Tuner's user and system time (/proc/<pid>/stat) is read over 10 s of wall time.
// Counters: the share of one core on each screen and their ratio (the panel's target: at most 1.5
// times the radio screen, and under 5 % of one core).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

#include "bench/booted_unit.h"

namespace {

using namespace booted_unit;

constexpr auto kSettleTime = std::chrono::seconds(2);
constexpr auto kMeasureTime = std::chrono::seconds(10);
constexpr ModeCode kSettingsScreenCode = 0x1A;

std::optional<std::uint32_t> TunerProcessId() {
  std::vector<kernel::ProcessEntry> processes;
  if (!kernel::SnapshotProcesses(&processes)) return std::nullopt;
  for (const kernel::ProcessEntry& process : processes) {
    if (process.image == u"Tuner.exe") return process.processId;
  }
  return std::nullopt;
}

// User and system time of the process so far, in seconds.
std::optional<double> ProcessorSeconds(std::uint32_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {  // field 3 is the state
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The share of one core Tuner took over the measuring time, after the screen settled.
std::optional<double> CoreShareOver(std::uint32_t pid) {
  std::this_thread::sleep_for(kSettleTime);
  const auto start = ProcessorSeconds(pid);
  const Clock::time_point begun = Clock::now();
  std::this_thread::sleep_for(kMeasureTime);
  const auto end = ProcessorSeconds(pid);
  const double wall = std::chrono::duration<double>(Clock::now() - begun).count();
  if (!start || !end) return std::nullopt;
  return 100.0 * (*end - *start) / wall;
}

void TunerSettingsScreenProcessorTime(benchmark::State& state) {
  for (auto _ : state) {
    kernel::ScopedTestUnit unit;
    sim::mcu::McuSimulator simulator;
    std::string problem;
    CommMapFile* map = BootToSettingInFront(unit, simulator, &problem);
    if (!map) {
      state.SkipWithError(problem.c_str());
      break;
    }
    simulator.SetMode(kTuner.code);
    if (!AwaitWithin(kBound, [&] { return InFrontWithShowTaken(*map, kTuner); })) {
      state.SkipWithError("Tuner did not come to the front for the radio");
      break;
    }
    const std::optional<std::uint32_t> pid = TunerProcessId();
    if (!pid) {
      state.SkipWithError("no Tuner.exe among the unit's processes");
      break;
    }
    const std::optional<double> radio = CoreShareOver(*pid);
    simulator.SetMode(kSettingsScreenCode);
    const std::optional<double> settings = CoreShareOver(*pid);
    if (!radio || !settings) {
      state.SkipWithError("Tuner's processor time could not be read");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(kMeasureTime).count());
    state.counters["radio_core_percent"] = *radio;
    state.counters["settings_core_percent"] = *settings;
    state.counters["settings_to_radio"] = *radio > 0 ? *settings / *radio : 0;
  }
}
BENCHMARK(TunerSettingsScreenProcessorTime)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
