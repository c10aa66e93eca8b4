#pragma once
// BlueTooth's reply handlers driven as the receive thread drives them, in the test's process: a
// unit with the module simulator on "COM3:" (silent: the lines the program writes are only
// recorded), the microcontroller simulator taking "IRC1:", "CommMapFile" mapped, a window titled
// "Bluetooth" owned by the test's thread (the timers are armed on it; the test reads their
// periods and fires them itself) and the test's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/module/module_port.h"
#include "bluetooth/module/parse_module_data.h"
#include "bluetooth/module/recv_ring.h"
#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "platform/devices/serial_port.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/pixbase/comm_map.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"
#include "sim/btmodule/unit_module.h"
#include "sim/mcu/simulator.h"

namespace bluetooth::testing {

using Bytes = std::vector<std::uint8_t>;

// The debug lines the program wrote.
inline std::vector<std::u16string>& DebugLines() {
  static std::vector<std::u16string> lines;
  return lines;
}
inline void KeepDebugLine(std::u16string_view line) { DebugLines().emplace_back(line); }

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    ResetBtState();
    DebugLines().clear();
    SetDebugOutSink(&KeepDebugLine);
    AllocateRecvRing();
    ModuleReplyFramer().Clear();
    std::string problem;
    ASSERT_TRUE(module_.Start(&problem)) << problem;
    module_.Simulator().SetSilent(true);
    ASSERT_EQ(OpenPort(u"COM3:", MODULE_BAUD, 8, devices::kOneStopBit, devices::kNoParity), 1);
    ASSERT_TRUE(mcu_.Start({.bootByte0 = {}, .rules = {}}, &problem)) << problem;
    CommLink().Irc1 = devices::OpenDevice(u"IRC1:");
    ASSERT_NE(CommLink().Irc1, devices::kInvalidDevice);
    CommLink().CommMap = reinterpret_cast<CommMapFile*>(pixbase::CommMap());
    win::RegisterWindowClass(win::WindowClass{0, win::DefaultWindowProc, 0, 0, u"BluetoothTest"});
    window_ = win::CreateWindowFor(
        win::WindowSpec{0, u"BluetoothTest", u"Bluetooth", win::WS_POPUP, 0, 0, 800, 480, win::kNoWindow});
    ASSERT_NE(window_, win::kNoWindow);
    kernel::TakeOverClock(100000);
  }

  void TearDown() override {
    kernel::ReleaseClock();
    ClosePort();
    devices::CloseDevice(CommLink().Irc1);
    CommLink().Irc1 = devices::kInvalidDevice;
    CommLink().CommMap = nullptr;
    mcu_.Stop();
    SetDebugOutSink(nullptr);
  }

  // A reply as the module sends it: the text with its CR LF added.
  static void Reply(std::string_view text) {
    const std::string line = std::string(text) + "\r\n";
    ParseModuleData(0, reinterpret_cast<const std::uint8_t*>(line.data()), static_cast<std::uint32_t>(line.size()));
  }

  // The period of an armed timer; none when it is not armed.
  std::optional<std::uint32_t> Timer(std::uint32_t id) const { return win::WindowTimerPeriod(window_, id); }

  // The lines the module received since the last call: a marker line is written after them and
  // every line before it taken.
  std::vector<std::string> NewLines() {
    static constexpr std::string_view kMarker = "zz";
    SendModuleCommand(std::string(kMarker) + "\r\n");
    ++markers_;
    std::vector<std::string> all;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      all = module_.Simulator().ReceivedLines();
      if (static_cast<std::size_t>(std::count(all.begin(), all.end(), kMarker)) == markers_) break;
      if (std::chrono::steady_clock::now() > until) {
        ADD_FAILURE() << "the module never received the marker line";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<std::string> lines;
    for (std::size_t i = linesSeen_; i < all.size(); ++i) {
      if (all[i] != kMarker) lines.push_back(all[i]);
    }
    linesSeen_ = all.size();
    return lines;
  }

  // The McuCommands written to "IRC1:" since the last call.
  std::vector<Bytes> NewCommands() {
    EXPECT_TRUE(mcu_.TakeWhatWasSent(20000));
    const auto all = mcu_.Commands();
    std::vector<Bytes> commands;
    for (std::size_t i = commandsSeen_; i < all.size(); ++i) commands.push_back(all[i].bytes);
    commandsSeen_ = all.size();
    return commands;
  }

  // The LauncherCommand waiting at +0xD00, taken (the field is cleared).
  static LauncherCommand TakeLauncherCommand() {
    LauncherCommand command{};
    std::uint8_t* at = pixbase::CommMap() + pixbase::kLauncherCommandOffset;
    std::memcpy(&command, at, sizeof command);
    std::memset(at, 0, sizeof command);
    return command;
  }

  static std::size_t CountDebugLines(std::u16string_view text) {
    return static_cast<std::size_t>(std::count_if(DebugLines().begin(), DebugLines().end(), [&](const std::u16string& line) {
      return line.find(text) != std::u16string::npos;
    }));
  }

  kernel::ScopedTestUnit unit_;
  sim::btmodule::UnitModule module_;
  sim::mcu::McuSimulator mcu_;
  win::Hwnd window_ = win::kNoWindow;
  std::size_t markers_ = 0, linesSeen_ = 0, commandsSeen_ = 0;
};

}  // namespace bluetooth::testing
