// The camera's picture after the reverse gear: from the camera's ModeCode frame (0xE3), sent while
// Tuner is in front, to the first screen frame that shows the camera's picture in the video window.
// One unit is booted as the unit boots (laid out from this build, the microcontroller and camera
// simulators serving "IRC1:" and "CIS1:" in this process, Corvane.exe starting the programs); then
// 100 times: Tuner in front, the camera's frames (every 100 ms, as `video camera` sends them), the
// picture waited for and held a while, as the reverse gear is on the road, then `video off` back to
// Tuner. Held for less than two frames, the settle that Movix begins with the preview would still
// run when the next round's frame comes and skip its first wake-up: a round 100 ms longer that no
// reverse manoeuvre has.
//
// The switch is split by what the unit shows from outside, looked at with 50 us sleeps between looks:
//   switch   the frame sent to the ModeNotice naming 0xE3 (the launcher's hide of Tuner and show of
//            Movix)
//   wait     the detection's confirmation: the span between the two status reads the camera received
//            (Movix sleeps 150 ms between them), by the unit clock
//   paint    the rest up to Movix's first paint, the OSD layer up
//   video    the OSD up to the first screen frame with the video window shown
// Counters: the median and the worst time, the median of each part.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/booted_unit.h"
#include "corvane/launcher_devices.h"
#include "framework/comm_map_layout.h"
#include "platform/kernel/process.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/section.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_layers.h"
#include "platform/win/window.h"
#include "sim/camera/camera_simulator.h"
#include "sim/mcu/simulator.h"

namespace {

using namespace booted_unit;

constexpr int kRounds = 100;
constexpr auto kSettle = std::chrono::milliseconds(50);
constexpr auto kCameraHeld = std::chrono::milliseconds(400);

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

ModeCode NoticedCode(CommMapFile& map) {
  const std::uint32_t head =
      std::atomic_ref(*reinterpret_cast<std::uint32_t*>(&map.Notice)).load(std::memory_order_acquire);
  return static_cast<ModeCode>(head & 0xFFu);
}

bool InFront(std::u16string_view title) {
  const std::optional<win::WindowInfo> window = win::QueryWindow(win::FindWindowByName(u"VORNAWIN", title));
  return window && win::ForegroundWindow() == window->handle && window->shown && window->topmost;
}

// The unit-clock span between the last two status reads the camera received.
std::optional<double> LastStatusWait(sim::camera::CameraSimulator& camera) {
  const auto lines = camera.Control("requests").lines;
  std::vector<double> reads;
  for (const std::string& line : lines)
    if (line.find(" 0x00000513 ") != std::string::npos) reads.push_back(std::stod(line.substr(0, line.find(' '))));
  if (reads.size() < 2) return std::nullopt;
  return reads[reads.size() - 1] - reads[reads.size() - 2];
}

struct Times {
  double total, switching, paint, video;
};

std::optional<Times> CameraOnce(sim::mcu::McuSimulator& simulator, CommMapFile& map) {
  std::optional<Clock::time_point> noticed, osdUp, videoUp;
  const Clock::time_point sent = Clock::now();
  simulator.ShowVideo("camera", "");
  while (!videoUp) {
    const Clock::time_point now = Clock::now();
    if (now - sent > kBound) return std::nullopt;
    if (!noticed && NoticedCode(map) == 0xE3) noticed = now;
    const pixbase::LayerView layers = pixbase::ReadLayerView();
    if (noticed && !osdUp && layers.osdShown) osdUp = now;
    if (noticed && layers.videoShown) videoUp = now;
    if (!videoUp) std::this_thread::sleep_for(kLookEvery);
  }
  if (!osdUp) osdUp = videoUp;
  return Times{Milliseconds(*videoUp - sent), Milliseconds(*noticed - sent), Milliseconds(*osdUp - *noticed),
               Milliseconds(*videoUp - *osdUp)};
}

// The unit booted as booted_unit.h boots it, with the camera simulator started before the launcher.
bool Boot(const kernel::ScopedTestUnit& unit, sim::mcu::McuSimulator& simulator, sim::camera::CameraSimulator& camera,
          std::string* problem) {
  booted_unit::BootOptions boot;
  boot.beforeLauncher = [&camera](std::string* why) { return camera.Start(why); };
  return booted_unit::Boot(unit, simulator, problem, boot);
}

void MovixCameraFromTuner(benchmark::State& state) {
  for (auto _ : state) {
    kernel::ScopedTestUnit unit;
    sim::mcu::McuSimulator simulator;
    sim::camera::CameraSimulator camera;
    std::string problem;
    if (!unit.ok() || !Boot(unit, simulator, camera, &problem)) {
      state.SkipWithError(("the unit did not boot: " + problem).c_str());
      break;
    }
    CommMapFile* map = MapCommMap();
    std::vector<double> total, switching, wait, paint, video;
    for (int i = 0; i < kRounds; ++i) {
      if (i == 0) simulator.SetMode(0x20);
      if (!map || !AwaitWithin(kBound, [] { return InFront(u"Tuner"); }) ||
          !AwaitWithin(kBound, [] { return !pixbase::ReadLayerView().videoShown; })) {
        state.SkipWithError("Tuner did not come to the front");
        return;
      }
      std::this_thread::sleep_for(kSettle);
      const std::optional<Times> times = CameraOnce(simulator, *map);
      const std::optional<double> confirmation = LastStatusWait(camera);
      if (!times || !confirmation) {
        state.SkipWithError(("round " + std::to_string(i) + " did not show the camera").c_str());
        return;
      }
      std::this_thread::sleep_for(kCameraHeld);
      simulator.ShowVideo("off", "");  // the reverse gear left: back to Tuner
      total.push_back(times->total);
      switching.push_back(times->switching);
      wait.push_back(*confirmation);
      paint.push_back(times->paint);
      video.push_back(times->video);
    }
    const double median = Median(total);
    state.SetIterationTime(median / 1000);
    state.counters["median_ms"] = median;
    state.counters["worst_ms"] = *std::max_element(total.begin(), total.end());
    state.counters["switch_ms"] = Median(switching);
    state.counters["wait_ms"] = Median(wait);
    state.counters["paint_ms"] = Median(paint);
    state.counters["video_ms"] = Median(video);
    state.counters["beyond_wait_ms"] = median - Median(wait);
    camera.Stop();
    simulator.Stop();
  }
}
BENCHMARK(MovixCameraFromTuner)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
