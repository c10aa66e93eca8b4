// From the microcontroller simulator's frame to the first paint of the program in front, with no
// switch: the launcher's wake on the frame event and its set of the program's event, Setting's
// receive thread and redraw thread (a process of the unit, built from its folder), up to its screen
// shown on the unit screen. The median and the worst of 1000 frames, set against the median of one
// event round trip between two processes of the same unit, measured in the same run as
// kernel_event_bench measures it.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/kernel/event.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/screen.h"
#include "sim/mcu/simulator.h"
#include "tests/launcher_stand_in.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 1000;
constexpr int kRoundTrips = 1000;
constexpr std::uint32_t kMustHappenMs = 20000;

double Microseconds(Clock::duration duration) { return std::chrono::duration<double, std::micro>(duration).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The launcher's part for the program in front: every frame only sets the program's event.
class LauncherThread {
 public:
  explicit LauncherThread(unit_testing::LauncherStandIn& launcher)
      : stop_(kernel::CreateEvent(u"", kernel::ResetMode::Manual, false)), thread_([this, &launcher] {
          while (kernel::WaitForObject(stop_, 0) != kernel::kWaitObject0) launcher.TakeFrame(100);
        }) {}
  ~LauncherThread() {
    kernel::SetEvent(stop_);
    thread_.join();
  }

 private:
  kernel::Handle stop_;
  std::thread thread_;
};

// One round trip: a set in each direction and the two wakes, with a forked partner of the unit.
std::vector<double> EventRoundTrips() {
  const kernel::Handle ping = kernel::CreateEvent(u"BenchPing", kernel::ResetMode::Auto, false);
  const kernel::Handle pong = kernel::CreateEvent(u"BenchPong", kernel::ResetMode::Auto, false);
  const pid_t partner = ::fork();
  if (partner == 0) {
    while (kernel::WaitForObject(ping, kernel::kInfinite) == kernel::kWaitObject0) kernel::SetEvent(pong);
    ::_exit(0);
  }
  std::vector<double> trips;
  for (int i = 0; i < kRoundTrips; ++i) {
    const auto start = Clock::now();
    kernel::SetEvent(ping);
    kernel::WaitForObject(pong, kernel::kInfinite);
    trips.push_back(Microseconds(Clock::now() - start));
  }
  ::kill(partner, SIGKILL);
  ::waitpid(partner, nullptr, 0);
  return trips;
}

void FrameToFirstPaint(benchmark::State& state) {
  kernel::ScopedTestUnit unit;
  sim::mcu::McuSimulator simulator;
  unit_testing::LauncherStandIn launcher;
  std::string problem;
  if (!unit.ok() || !unit_testing::InstallPrograms(unit.root()) || !simulator.Start({}, &problem) || !launcher.Boot() ||
      unit_testing::LauncherStandIn::StartProgram(PROGRAM_SETTING) != 1) {
    state.SkipWithError(("no unit with Setting in front: " + problem).c_str());
    return;
  }
  unit_testing::LauncherStandIn::StartFrames();
  launcher.TakeFrame(kMustHappenMs);  // the main menu brings Setting to the front
  std::vector<double> latencies;
  for (auto _ : state) {
    latencies.clear();
    LauncherThread launcherThread(launcher);
    for (int frame = 0; frame < kFrames; ++frame) {
      // Apart by more than Setting's settle after a paint, so that each frame meets a waiting thread.
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
      const std::uint32_t seen = pixbase::ScreenFrameNumber();
      const std::uint8_t second = static_cast<std::uint8_t>(frame % 60);  // a new clock reading
      const auto start = Clock::now();
      simulator.SendFrame(
          std::vector<std::uint8_t>{0x10, 0x07, 0xDE, 0x01, 0x01, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, second});
      if (!pixbase::WaitForFrameAfter(seen, kMustHappenMs)) {
        state.SkipWithError("a frame was not painted");
        return;
      }
      latencies.push_back(Microseconds(Clock::now() - start));
    }
  }
  const std::vector<double> trips = EventRoundTrips();
  const double median = Median(latencies);
  const double roundTrip = Median(trips);
  state.counters["frames"] = static_cast<double>(latencies.size());
  state.counters["median_us"] = median;
  state.counters["worst_us"] = *std::max_element(latencies.begin(), latencies.end());
  state.counters["event_round_trip_us"] = roundTrip;
  state.counters["median_in_round_trips"] = median / roundTrip;
}
BENCHMARK(FrameToFirstPaint)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
