// An idle unit with BlueTooth and the module simulator: booted as the unit boots, the module
// configured by BlueTooth's handshake, Setting's main menu in front and the microcontroller's clock
// running (a frame every second). Counted over 10 s: BlueTooth's processor time and context
// switches. Expected: none beyond what the clock's frames bring (the frame poll's pass each second).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench/booted_unit.h"
#include "bench/process_usage.h"
#include "platform/kernel/process.h"
#include "sim/btmodule/unit_module.h"

namespace {

using namespace booted_unit;

// BlueTooth.exe's host process id; 0 while it does not run.
pid_t BlueToothProcess() {
  std::vector<kernel::ProcessEntry> processes;
  if (!kernel::SnapshotProcesses(&processes)) return 0;
  for (const kernel::ProcessEntry& process : processes) {
    if (process.image == u"BlueTooth.exe") return static_cast<pid_t>(process.processId);
  }
  return 0;
}

void BlueToothIdle(benchmark::State& state) {
  kernel::ScopedTestUnit unit;
  sim::mcu::McuSimulator simulator;
  sim::btmodule::UnitModule module;
  BootOptions boot;
  boot.simulator.clockRuns = true;
  boot.beforeLauncher = [&module](std::string* problem) { return module.Start(problem); };
  std::string problem;
  if (!BootToSettingInFront(unit, simulator, &problem, boot)) {
    state.SkipWithError(problem.c_str());
    return;
  }
  const bool configured = AwaitWithin(kBound, [&] {
    const std::vector<std::string> lines = module.Simulator().ReceivedLines();
    return std::find(lines.begin(), lines.end(), "ss0101") != lines.end();
  });
  const pid_t bluetooth = BlueToothProcess();
  if (!configured || bluetooth == 0) {
    state.SkipWithError("BlueTooth did not configure the module");
    return;
  }
  for (auto _ : state) {
    const bench_usage::Usage before = bench_usage::UsageOf(bluetooth);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const bench_usage::Usage after = bench_usage::UsageOf(bluetooth);
    const double msPerTick = 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
    state.counters["bluetooth_cpu_ms"] = static_cast<double>(after.cpuTicks - before.cpuTicks) * msPerTick;
    state.counters["bluetooth_switches"] = static_cast<double>(after.switches - before.switches);
  }
}

BENCHMARK(BlueToothIdle)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
