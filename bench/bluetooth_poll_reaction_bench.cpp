// BlueTooth's frame poll with Setting in front: the microcontroller simulator delivers 1000 records
// of Setting's main menu (ModeCode 0x10), each with a new marker byte; BlueTooth's window thread (its
// shell on a thread of this process, as the framework's tests run it) passes over each record in its
// poll without being sent it. Measured: from the delivery's start to the poll's pass that reads the
// new record, median and worst, set against a plain wait on the unit's frame event for the same
// records. Target: the poll's median within twice the plain wait's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench/booted_unit.h"
#include "bluetooth/bluetooth_shell.h"
#include "bluetooth/bt_state.h"
#include "bluetooth/module/module_link.h"
#include "bluetooth/program_frame.h"
#include "corvane/comm_map_file.h"
#include "corvane/launcher_shared.h"
#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/program_start.h"
#include "framework/win_main.h"
#include "platform/devices/device.h"
#include "platform/devices/device_codes.h"
#include "platform/devices/serial_port.h"
#include "platform/fs/utf.h"
#include "platform/kernel/event.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/shared_objects.h"
#include "platform/win/message_queue.h"
#include "platform/win/resources.h"
#include "sim/btmodule/simulator.h"
#include "sim/mcu/simulator.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 1000;
constexpr std::size_t kMarkerByte = 40;  // a byte of the main menu's record that no program reads
constexpr std::uint8_t kMainMenu = 0x10;

// When the poll and the plain waiter first saw each marker (nanoseconds of the steady clock; 0: not yet).
std::array<std::atomic<std::int64_t>, 256> pollSaw, waitSaw;

std::int64_t Now() { return Clock::now().time_since_epoch().count(); }

std::uint8_t LiveMarker() {
  const CommMapFile* map = CommLink().CommMap;
  return map ? map->McuState[kMarkerByte] : 0;
}

// The pass's start is when it reads the record.
void TimedPoll() {
  const std::int64_t now = Now();
  std::atomic<std::int64_t>& seen = pollSaw[LiveMarker()];
  std::int64_t none = 0;
  seen.compare_exchange_strong(none, now);
  bluetooth::FramePoll();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BlueToothPollReaction(benchmark::State& state) {
  kernel::ScopedTestUnit unit;
  if (!unit.ok()) return state.SkipWithError("no unit");
  ResetLauncherShared();
  if (OpenCommMapFile() != CommMapOpen::Mapped) return state.SkipWithError("no CommMapFile");
  Launcher().SyncEvent = DD_CreateSynEvent();
  const kernel::Handle initOk = kernel::CreateEvent(INIT_OK_EVENT_NAME, kernel::ResetMode::Auto, false);
  sim::mcu::McuSimulator simulator;
  sim::btmodule::BtModuleSimulator module;
  std::string problem;
  if (!simulator.Start({}, &problem) || !module.Start({.listenBaud = 115200, .controlEndpoint = false, .phone = {.pairedPhone = false}}, &problem)) {
    return state.SkipWithError(problem.c_str());
  }
  fs::RegistryKey::Create(devices::kSerialPortKey)
      ->WriteString(devices::kSerialPortHostDevice, fs::ToUtf16(module.PortPath()));
  bluetooth::ResetBtState();
  ProgramShell shell = bluetooth::BLUETOOTH_SHELL;
  shell.Hooks.FramePoll = TimedPoll;
  UseProgramShell(shell);
  win::RegisterProgramResources(shell.Title);
  std::thread window([] { WinMain(win::ProgramInstance(), 0, u"10000000", win::SW_SHOWNORMAL); });
  if (kernel::WaitForObject(initOk, booted_unit::kBoundMs) != kernel::kWaitObject0) {
    state.SkipWithError("BlueTooth did not start");
  }
  // The frames start as the launcher starts them.
  devices::UniqueDevice link(devices::OpenDevice(devices::kMcuLinkDevice));
  if (!link || !devices::DeviceControl(link.get(), devices::kMcuLinkStartFrames, nullptr, 0, nullptr, 0, nullptr)) {
    state.SkipWithError("the frames did not start");
  }

  // The plain waiter: a thread of the unit blocked on the frame event, as the launcher waits.
  std::atomic<bool> stopping{false};
  std::thread waiter([&] {
    while (!stopping) {
      if (kernel::WaitForObject(simulator.frameEvent(), 100) != kernel::kWaitObject0) continue;
      std::atomic<std::int64_t>& seen = waitSaw[LiveMarker()];
      std::int64_t none = 0;
      seen.compare_exchange_strong(none, Now());
    }
  });

  std::vector<double> poll, plain;
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames && window.joinable(); ++frame) {
      const std::uint8_t marker = static_cast<std::uint8_t>(1 + frame % 255);
      pollSaw[marker] = 0;
      waitSaw[marker] = 0;
      std::vector<std::uint8_t> record(kMarkerByte, 0);
      record[0] = kMainMenu;
      record[kMarkerByte - 1] = marker;
      const std::int64_t start = Now();
      simulator.SendFrame(record);
      if (!booted_unit::AwaitWithin(booted_unit::kBound, [&] { return pollSaw[marker] != 0 && waitSaw[marker] != 0; })) {
        state.SkipWithError("a record was never seen");
        break;
      }
      poll.push_back(static_cast<double>(pollSaw[marker] - start) / 1000.0);
      plain.push_back(static_cast<double>(waitSaw[marker] - start) / 1000.0);
    }
  }
  if (!poll.empty()) {
    state.counters["poll_median_us"] = Median(poll);
    state.counters["poll_worst_us"] = *std::max_element(poll.begin(), poll.end());
    state.counters["plain_wait_median_us"] = Median(plain);
    state.counters["poll_to_plain_wait"] = Median(poll) / Median(plain);
  }
  stopping = true;
  waiter.join();
  if (App().MainWindow != win::kNoWindow) win::PostMessageTo(App().MainWindow, win::WM_CLOSE, 0, 0);
  window.join();
  bluetooth::StopModuleLink();
  module.Stop();
  simulator.Stop();
  ResetProgramShell();
  ResetLauncherShared();
}

BENCHMARK(BlueToothPollReaction)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
