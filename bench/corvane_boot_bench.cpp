// The launcher's boot: from the start of Corvane.exe to the "InitOK" of the fourth resident program
// (seen as its window's disabling, which the launcher does right after the handshake), in a unit laid
// out from this build as the unit's boot lays it out, with the microcontroller simulator serving
// "IRC1:". Each repetition boots a fresh unit once; the median of 10 is reported, with the part each
// program's start-up took (from its process's creation to its window put away) and the launcher's
// own part before the first program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/fs/registry.h"
#include "platform/fs/utf.h"
#include "platform/kernel/process.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/win/touch_calibration.h"
#include "platform/win/window.h"
#include "sim/mcu/simulator.h"
#include "sim/unit/layout.h"

namespace {

namespace stdfs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kBootBound = std::chrono::seconds(20);
constexpr auto kLookEvery = std::chrono::microseconds(200);

struct Resident {
  const char* image;
  std::u16string_view title;
  const char* counter;
};
// In the order the launcher starts them.
constexpr Resident kResidents[] = {{"Tuner.exe", u"Tuner", "Tuner_ms"},
                                   {"Setting.exe", u"Setting", "Setting_ms"},
                                   {"BlueTooth.exe", u"Bluetooth", "BlueTooth_ms"},
                                   {"Movix.exe", u"Movix", "Movix_ms"}};

std::string BuildDir() {
  if (const char* build = std::getenv("UNIT_BUILD_DIR")) return build;
  return stdfs::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

void LayOut(const std::string& root) {
  for (const unitsim::LaidFile& file : unitsim::UnitFiles(BuildDir())) {
    const stdfs::path from = stdfs::path(file.fromBuild).is_absolute() ? stdfs::path(file.fromBuild)
                                                                       : stdfs::path(BuildDir()) / file.fromBuild;
    if (!stdfs::is_regular_file(from)) continue;
    const stdfs::path to = stdfs::path(root) / file.inRoot;
    stdfs::create_directories(to.parent_path());
    stdfs::create_symlink(from, to);
  }
  fs::RegistryKey::Create(win::kTouchKey);
}

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

bool Running(const char* image) {
  std::vector<kernel::ProcessEntry> processes;
  if (!kernel::SnapshotProcesses(&processes)) return false;
  for (const kernel::ProcessEntry& process : processes) {
    if (fs::ToUtf8(process.image) == image) return true;
  }
  return false;
}

bool PutAway(std::u16string_view title) {
  const win::Hwnd window = win::FindWindowByName(u"VORNAWIN", title);
  return window != win::kNoWindow && !win::IsWindowEnabled(window);
}

struct BootTimes {
  double total = 0;     // the launcher's start to the last program put away
  double launcher = 0;  // the launcher's start to the first program's process
  double program[std::size(kResidents)] = {};
};

// One boot of a fresh unit; nothing when it did not finish within the bound.
std::optional<BootTimes> BootOnce() {
  kernel::ScopedTestUnit unit;
  if (!unit.ok()) return std::nullopt;
  LayOut(unit.root());
  sim::mcu::McuSimulator simulator;
  std::string problem;
  if (!simulator.Start({}, &problem)) return std::nullopt;

  kernel::StartOptions options;
  options.suspended = false;
  kernel::ProcessInfo launcher;
  const Clock::time_point start = Clock::now();
  if (!kernel::StartProcess(u"\\NandStore\\VRN\\Corvane.exe", u"", options, &launcher)) return std::nullopt;

  BootTimes times;
  Clock::time_point created = start;
  for (std::size_t i = 0; i < std::size(kResidents); ++i) {
    while (!Running(kResidents[i].image)) {
      if (Clock::now() - start > kBootBound) return std::nullopt;
      std::this_thread::sleep_for(kLookEvery);
    }
    created = Clock::now();
    if (i == 0) times.launcher = Milliseconds(created - start);
    while (!PutAway(kResidents[i].title)) {
      if (Clock::now() - start > kBootBound) return std::nullopt;
      std::this_thread::sleep_for(kLookEvery);
    }
    times.program[i] = Milliseconds(Clock::now() - created);
  }
  times.total = Milliseconds(Clock::now() - start);
  return times;
}

void LauncherBootToFourthInitOk(benchmark::State& state) {
  for (auto _ : state) {
    const std::optional<BootTimes> times = BootOnce();
    if (!times) {
      state.SkipWithError("the boot did not reach the fourth program's InitOK");
      break;
    }
    state.SetIterationTime(times->total / 1000);
    state.counters["launcher_ms"] = times->launcher;
    for (std::size_t i = 0; i < std::size(kResidents); ++i) state.counters[kResidents[i].counter] = times->program[i];
  }
}
BENCHMARK(LauncherBootToFourthInitOk)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
