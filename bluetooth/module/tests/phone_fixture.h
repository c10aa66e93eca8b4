#pragma once
// BlueTooth run as the unit runs it (its own shell, the test playing the launcher) against the
// module simulator as a phone and the microcontroller simulator taking "IRC1:", on the unit clock
// the test drives. The timers that fire are recorded with the unit time, frames and shows are
// recorded as taken.
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "bluetooth/bluetooth_shell.h"
#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/module/module_link.h"
#include "bluetooth/module/module_port.h"
#include "framework/tests/shell_fixture.h"
#include "platform/devices/serial_port.h"
#include "platform/fs/registry.h"
#include "platform/fs/utf.h"
#include "sim/btmodule/simulator.h"
#include "sim/mcu/simulator.h"

namespace bluetooth::testing {

using Bytes = std::vector<std::uint8_t>;

struct FiredTimer {
  std::uint32_t id;
  std::uint64_t at;  // unit milliseconds
};

inline std::mutex& FiredLock() {
  static std::mutex lock;
  return lock;
}
inline std::vector<FiredTimer>& Fired() {
  static std::vector<FiredTimer> fired;
  return fired;
}

namespace hooks {
inline void OnTimerMessage(std::uint32_t id) {
  {
    std::lock_guard guard(FiredLock());
    Fired().push_back({id, kernel::UnitMilliseconds()});
  }
  bluetooth::OnTimerMessage(id);
  shell_testing::hooks::OnTimerMessage(id);
}
inline void OnFrame(const McuStateRecord& frame) {
  BLUETOOTH_SHELL.Hooks.OnFrame(frame);
  shell_testing::hooks::OnFrame(frame);
}
inline void OnShow(const SystemConfig& config) {
  BLUETOOTH_SHELL.Hooks.OnShow(config);
  shell_testing::hooks::OnShow(config);
}
}  // namespace hooks

class PhoneTest : public shell_testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ResetBtState();
    {
      std::lock_guard guard(FiredLock());
      Fired().clear();
    }
    program_ = BLUETOOTH_SHELL;
    program_.Hooks.OnTimerMessage = hooks::OnTimerMessage;
    program_.Hooks.OnFrame = hooks::OnFrame;
    program_.Hooks.OnShow = hooks::OnShow;
  }

  void TearDown() override {
    kernel::ReleaseClock();
    StopShell();
    StopModuleLink();
    module_.Stop();
    mcu_.Stop();
    ShellTest::TearDown();
  }

  // The simulators, then the program; its handshake done (the module configured and the phone
  // last connected reported).
  void StartPhone(const sim::btmodule::PhoneOptions& phone = {}) {
    std::string problem;
    ASSERT_TRUE(module_.Start({.listenBaud = 115200, .controlEndpoint = false, .phone = phone}, &problem)) << problem;
    auto key = fs::RegistryKey::Create(devices::kSerialPortKey);
    ASSERT_TRUE(key);
    key->WriteString(devices::kSerialPortHostDevice, fs::ToUtf16(module_.PortPath()));
    ASSERT_TRUE(mcu_.Start({.bootByte0 = {}, .rules = {}}, &problem)) << problem;
    StartShell();
    // The handshake runs on the host's clock (its steps repeat every second until answered, and
    // the program waits 20 ms after SP); then the test takes the clock over.
    const bool paired = phone.pairedPhone;
    ASSERT_TRUE(PollUntil([&] { return Lines().size() >= 7 && Bt().InitStep == 0 && (!paired || Bt().AutoConnectArmed); }))
        << "the handshake never ended";
    kernel::TakeOverClock();
    // A step repeated just before SS killed its timer has reached the module before the test
    // counts the lines: the window thread took its messages, then a marker line came through.
    WaitForPostedMessages();
    SendModuleCommand("zz\r\n");
    ASSERT_TRUE(PollUntil([&] { return !Lines().empty() && Lines().back() == "zz"; }));
  }

  // The clock moved as the shell fixture moves it, each step once the module also took what the
  // program wrote.
  std::uint32_t AdvanceUntil(const std::function<bool()>& holds, std::uint32_t limitMs = 100000) {
    return ShellTest::AdvanceUntil(holds, limitMs, std::chrono::microseconds(200),
                                   [this] { return !module_.InputPending(); });
  }

  std::vector<std::string> Lines() { return module_.ReceivedLines(); }
  // The lines from the n-th on.
  std::vector<std::string> LinesFrom(std::size_t n) {
    const auto all = Lines();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size())), all.end()};
  }

  // The McuCommands written to "IRC1:" from the n-th on, once every finished write came.
  std::vector<Bytes> CommandsFrom(std::size_t n) {
    EXPECT_TRUE(mcu_.TakeWhatWasSent(shell_testing::kMustHappenMs));
    std::vector<Bytes> commands;
    const auto all = mcu_.Commands();
    for (std::size_t i = n; i < all.size(); ++i) commands.push_back(all[i].bytes);
    return commands;
  }
  std::size_t CommandCount() {
    EXPECT_TRUE(mcu_.TakeWhatWasSent(shell_testing::kMustHappenMs));
    return mcu_.Commands().size();
  }

  static std::vector<FiredTimer> FiredTimers(std::uint32_t id) {
    std::lock_guard guard(FiredLock());
    std::vector<FiredTimer> fired;
    for (const FiredTimer& timer : Fired()) {
      if (timer.id == id) fired.push_back(timer);
    }
    return fired;
  }

  // The frame of ModeCode 0x50 with bytes at their places in the record, taken by the receive
  // thread.
  void SendMainFrame(std::vector<std::pair<std::size_t, std::uint8_t>> bytes) {
    std::vector<std::uint8_t> payload(0x44 - 1, 0);
    for (const auto& [at, value] : bytes) payload[at - 2] = value;
    const int frames = shell_testing::Saw().Copy().frames;
    PutFrame(0x50, payload);
    kernel::SetEvent(ProgramEvent());
    ASSERT_TRUE(shell_testing::Saw().WaitFor([frames](const shell_testing::Seen& s) { return s.frames > frames; }));
  }

  sim::btmodule::BtModuleSimulator module_;
  sim::mcu::McuSimulator mcu_;
};

}  // namespace bluetooth::testing
