// The module upgrade's download: a 64 KiB image (with its DFU suffix) taken by the module simulator
// on its pseudo-terminal, sent byte by byte by BlueTooth's upgrade run (DfuThread on a thread of
// this process, the received image as the source), each byte a write and a wait for the port's
// transmit-empty event. Measured: the time per image byte from the first DNLOAD reply to the last,
// median over the runs, set against a loop of one-byte writes to the same pseudo-terminal through
// the upgrade port in the same run. Target: at most 50 times the loop's time per byte (a missed
// transmit-empty event costs the 10 ms wait on every byte).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bluetooth/bt_state.h"
#include "bluetooth/mirror/received_image_path.h"
#include "bluetooth/upgrade/dfu_session.h"
#include "bluetooth/upgrade/dfu_suffix.h"
#include "bluetooth/upgrade/dfu_thread.h"
#include "bluetooth/upgrade/upgrade_port.h"
#include "bluetooth/upgrade/upgrade_state.h"
#include "platform/devices/device.h"
#include "platform/devices/serial_port.h"
#include "platform/fs/registry.h"
#include "platform/fs/unit_root.h"
#include "platform/fs/utf.h"
#include "platform/kernel/scoped_test_unit.h"
#include "sim/btmodule/simulator.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kImageBytes = 64 * 1024;
constexpr std::uint32_t kOffBaud = 9600;  // the loop's bytes reach the module as noise it drops

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// 64 KiB of data and a DFU 1.0 suffix, saved where the received image is kept.
void WriteReceivedImage() {
  std::mt19937 random(64);
  std::vector<std::uint8_t> image(kImageBytes);
  for (std::uint8_t& b : image) b = static_cast<std::uint8_t>(random());
  const std::uint8_t head[] = {0xFF, 0xFF, 0x01, 0x00, 0x12, 0x0A, 0x00, 0x01, 'U', 'F', 'D', 16};
  image.insert(image.end(), std::begin(head), std::end(head));
  const std::uint32_t crc = bluetooth::DfuCrc(image);
  for (int i = 0; i < 4; ++i) image.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
  std::string host = fs::ToUtf8(bluetooth::OPP_UPGRADE_FILE);
  std::replace(host.begin(), host.end(), '\\', '/');
  const std::filesystem::path path = fs::UnitRoot() + host;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
}

// One upgrade run; the nanoseconds per image byte between the first and the last DNLOAD reply (the
// receive thread copies the bytes sent into UpgradeProgress on each reply), or 0 when it failed.
double TimedRun() {
  bluetooth::ResetUpgradeState();
  WriteReceivedImage();
  bluetooth::Bt().ReceivedImageReady = 1;
  bluetooth::Upgrade().UploadBufferHeld = 1;
  std::atomic<bool> ended{false};
  std::thread run([&] {
    bluetooth::DfuThread(0);
    ended = true;
  });
  const std::atomic<std::uint32_t>& progress = bluetooth::Upgrade().UpgradeProgress;
  std::uint32_t first = 0, last = 0, seen = 0;
  Clock::time_point firstAt{}, lastAt{};
  while (!ended) {
    const std::uint32_t now = progress.load();
    if (now != seen && now < kImageBytes) {
      seen = now;
      if (first == 0) {
        first = now;
        firstAt = Clock::now();
      } else {
        last = now;
        lastAt = Clock::now();
      }
    }
    // A sample every 50 us: the download takes seconds, and a spinning sampler would take the core
    // the run's threads need.
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  run.join();
  if (bluetooth::Dfu().Session.ErrorCode != 0 || last <= first) return 0;
  return std::chrono::duration<double, std::nano>(lastAt - firstAt).count() / (last - first);
}

// The same number of one-byte writes to the upgrade port, nothing waited for.
double TimedWriteLoop() {
  bluetooth::Upgrade().Ring.Clear();
  bluetooth::OpenDfuPort(kOffBaud, &bluetooth::Upgrade().Ring);
  const devices::DeviceHandle port = bluetooth::Upgrade().Port;
  if (port == devices::kInvalidDevice) return 0;
  const std::uint8_t byte = 0x55;
  const auto start = Clock::now();
  for (std::size_t i = 0; i < kImageBytes; ++i) devices::WriteDevice(port, &byte, 1, nullptr);
  const auto took = Clock::now() - start;
  bluetooth::CloseDfuPort();
  return std::chrono::duration<double, std::nano>(took).count() / kImageBytes;
}

void BlueToothDfuDownload(benchmark::State& state) {
  kernel::ScopedTestUnit unit;
  if (!unit.ok()) return state.SkipWithError("no unit");
  sim::btmodule::BtModuleSimulator module;
  std::string problem;
  if (!module.Start({.listenBaud = 115200, .controlEndpoint = false, .phone = {.pairedPhone = false}}, &problem)) {
    return state.SkipWithError(problem.c_str());
  }
  sim::btmodule::DfuModelOptions options;
  options.pollTimeoutMs = 0;
  module.SetUpgradeOptions(options);
  fs::RegistryKey::Create(devices::kSerialPortKey)
      ->WriteString(devices::kSerialPortHostDevice, fs::ToUtf16(module.PortPath()));
  bluetooth::ResetBtState();

  std::vector<double> perByte, loop;
  for (auto _ : state) {
    const double run = TimedRun();
    if (run == 0) {
      state.SkipWithError("the upgrade run failed");
      break;
    }
    perByte.push_back(run);
    loop.push_back(TimedWriteLoop());
  }
  module.Stop();
  if (perByte.empty()) return;
  const double image = Median(perByte), plain = Median(loop);
  state.counters["image_ns_per_byte"] = image;
  state.counters["loop_ns_per_byte"] = plain;
  state.counters["ratio"] = plain > 0 ? image / plain : 0;
  state.counters["target_ratio"] = 50;
}

BENCHMARK(BlueToothDfuDownload)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
