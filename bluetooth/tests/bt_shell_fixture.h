#pragma once
// BlueTooth in the framework's shell on a window thread of the test's process, as the launcher
// starts it: its window, receive thread and frame poll, the module simulator on "COM3:" and the
// microcontroller simulator on "IRC1:". The unit clock stands still unless the test moves it; the
// hooks the test watches are recorded beside BlueTooth's own.
#include <atomic>
#include <string>

#include "bluetooth/bluetooth_shell.h"
#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/module/module_link.h"
#include "bluetooth/program_frame.h"
#include "framework/tests/shell_fixture.h"
#include "platform/devices/serial_port.h"
#include "platform/fs/registry.h"
#include "platform/fs/utf.h"
#include "platform/kernel/clock.h"
#include "sim/btmodule/simulator.h"
#include "sim/mcu/simulator.h"

namespace bluetooth::testing {

inline std::atomic<int>& Polls() {
  static std::atomic<int> polls{0};
  return polls;
}

class BtShellTest : public shell_testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ResetBtState();
    Polls() = 0;
    std::string problem;
    ASSERT_TRUE(mcu_.Start({}, &problem)) << problem;
    ASSERT_TRUE(module_.Start({.listenBaud = 115200, .controlEndpoint = false, .phone = {.pairedPhone = false}}, &problem)) << problem;
    auto key = fs::RegistryKey::Create(devices::kSerialPortKey);
    ASSERT_TRUE(key);
    key->WriteString(devices::kSerialPortHostDevice, fs::ToUtf16(module_.PortPath()));
    program_ = BLUETOOTH_SHELL;
    program_.Hooks.OnTimerMessage = [](std::uint32_t id) {
      OnTimerMessage(id);
      shell_testing::hooks::OnTimerMessage(id);
    };
    program_.Hooks.OnFrame = [](const McuStateRecord& frame) {
      OnFrame(frame);
      shell_testing::hooks::OnFrame(frame);
    };
    program_.Hooks.FramePoll = [] {
      FramePoll();
      ++Polls();
      shell_testing::Saw().Note([](shell_testing::Seen&) {});
    };
    kernel::TakeOverClock();
  }

  void TearDown() override {
    kernel::ReleaseClock();
    StopShell();
    StopModuleLink();
    module_.Stop();
    mcu_.Stop();
    ShellTest::TearDown();
  }

  // Waits until the window thread has run its frame poll once more.
  void AwaitPoll(int after) {
    ASSERT_TRUE(shell_testing::Saw().WaitFor([after](const shell_testing::Seen&) { return Polls().load() > after; }))
        << "no frame poll";
  }

  sim::mcu::McuSimulator mcu_;
  sim::btmodule::BtModuleSimulator module_;
};

}  // namespace bluetooth::testing
