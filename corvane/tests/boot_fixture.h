#pragma once
// A unit booted as the platform boots it: the microcontroller simulator serving "IRC1:" (in the
// test's process), then the launcher Corvane.exe started as the unit's first program, which starts
// the programs. The test then reads what the unit shows: the commands the simulator received, the
// shared memory, the windows, the processes, the files and the log.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "corvane/image_maps.h"
#include "corvane/launcher_devices.h"
#include "corvane/tests/unit_fixture.h"
#include "framework/comm_map_layout.h"
#include "platform/fs/registry.h"
#include "platform/fs/utf.h"
#include "platform/kernel/process.h"
#include "platform/kernel/section.h"
#include "platform/pixbase/screen.h"
#include "platform/win/input.h"
#include "platform/win/touch_calibration.h"
#include "platform/win/window.h"
#include "sim/btmodule/unit_module.h"
#include "sim/mcu/simulator.h"

namespace corvane_testing {

inline std::optional<win::WindowInfo> ProgramWindow(std::u16string_view title) {
  return win::QueryWindow(win::FindWindowByName(u"VORNAWIN", title));
}

class BootTest : public UnitTest {
 protected:
  // The unit's boot makes the touch driver's registry key before any program runs.
  void SetUp() override {
    UnitTest::SetUp();
    ASSERT_TRUE(fs::RegistryKey::Create(win::kTouchKey));
  }

  void StartSimulator(std::optional<std::uint8_t> bootByte0 = std::nullopt) {
    std::string problem;
    sim::mcu::SimulatorOptions options;
    options.bootByte0 = bootByte0;
    ASSERT_TRUE(simulator_.Start(options, &problem)) << problem;
    // No phone is paired with the module: the tests count the commands of the programs they drive,
    // and a phone reconnecting by itself would add BlueTooth's link notices to them.
    sim::btmodule::SimulatorOptions module;
    module.controlEndpoint = false;
    module.phone.pairedPhone = false;
    ASSERT_TRUE(module_.Start(&problem, module)) << problem;
  }

  kernel::ProcessInfo StartLauncher() {
    kernel::StartOptions options;
    options.suspended = false;
    kernel::ProcessInfo launcher;
    EXPECT_TRUE(kernel::StartProcess(u"\\NandStore\\VRN\\Corvane.exe", u"", options, &launcher));
    return launcher;
  }

  // Boots the unit: the simulator, then the launcher, until the start-up's last McuCommand came.
  void Boot(std::optional<std::uint8_t> bootByte0 = std::nullopt) {
    StartSimulator(bootByte0);
    launcher_ = StartLauncher();
    ASSERT_TRUE(AwaitCommand(Bytes(std::begin(MCU_CMD_START_UP_DONE), std::end(MCU_CMD_START_UP_DONE))))
        << "the start-up did not end";
  }

  // Looks at the unit's shared state until `holds()` (the windows and the mailboxes change in other
  // processes, with nothing to wait on), at most kMustHappen; on time-out says what it waited for and
  // what `seen()` found last.
  template <typename Holds, typename Seen>
  static ::testing::AssertionResult AwaitState(Holds holds, Seen seen, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    while (!holds()) {
      if (std::chrono::steady_clock::now() >= deadline) {
        return ::testing::AssertionFailure() << "waited " << kMustHappenMs << " ms for " << what << "; saw " << seen();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ::testing::AssertionSuccess();
  }

  // The window of `title` as a test reads it on a time-out.
  static std::string DescribeWindow(std::u16string_view title) {
    const std::optional<win::WindowInfo> window = ProgramWindow(title);
    if (!window) return "no window " + fs::ToUtf8(title);
    const std::optional<win::WindowInfo> front = win::QueryWindow(win::ForegroundWindow());
    return fs::ToUtf8(title) + (window->shown ? " shown" : " hidden") + (window->enabled ? ", enabled" : ", disabled") +
           (window->topmost ? ", topmost" : ", not topmost") + "; in front: " +
           (front ? fs::ToUtf8(front->className) + " \"" + fs::ToUtf8(front->title) + "\"" : std::string("none"));
  }

  // Waits (generously) until the window of `title` is the foreground window, shown and topmost.
  static ::testing::AssertionResult AwaitInFront(std::u16string_view title) {
    return AwaitState(
        [title] {
          const std::optional<win::WindowInfo> window = ProgramWindow(title);
          return window && win::ForegroundWindow() == window->handle && window->shown && window->topmost;
        },
        [title] { return DescribeWindow(title); }, fs::ToUtf8(title) + " in front, shown and topmost");
  }

  // Waits until the screen registered in front as `appId` (DD_GetRegisterAppId: the ModeNotice's
  // bytes 0 and 1) has shown at least `frames` frames in a row: a screen's entry (its
  // fade-in and slide-in) is over once its frames are there, whenever the test starts to look.
  static ::testing::AssertionResult AwaitScreenFrames(std::uint16_t appId, std::uint32_t frames) {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    pixbase::FrontFrames now;
    for (;;) {
      const std::uint32_t seen = pixbase::ScreenFrameNumber();
      now = pixbase::FramesOfFront();
      if (now.appId == appId && now.frames >= frames) return ::testing::AssertionSuccess();
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !pixbase::WaitForFrameAfter(seen, static_cast<std::uint32_t>(left.count()))) break;
    }
    char text[160];
    std::snprintf(text, sizeof text, "waited %u ms for %u frames of screen 0x%03X; the newest were %u frames of screen 0x%03X",
                  kMustHappenMs, frames, appId, now.frames, now.appId);
    return ::testing::AssertionFailure() << text;
  }

  // Waits frame by frame until `condition` holds for what the screen shows (a message box, a
  // window drawn): it is checked at once and again after every frame, until kMustHappen passed.
  template <typename Condition>
  static ::testing::AssertionResult AwaitOnScreen(Condition condition, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + kMustHappen;
    for (;;) {
      const std::uint32_t seen = pixbase::ScreenFrameNumber();
      if (condition()) return ::testing::AssertionSuccess();
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !pixbase::WaitForFrameAfter(seen, static_cast<std::uint32_t>(left.count()))) {
        return ::testing::AssertionFailure() << "waited " << kMustHappenMs << " ms for " << what << "; "
                                             << pixbase::ScreenFrameNumber() - seen << " frames came meanwhile";
      }
    }
  }

  // Waits for `frames` more frames of any screen, counted from the call: for a screen that animates
  // on its own (the radio screen), where no count of its entry tells when it is over.
  static ::testing::AssertionResult AwaitMoreFrames(std::uint32_t frames) {
    const std::uint32_t from = pixbase::ScreenFrameNumber();
    return AwaitOnScreen([&] { return pixbase::ScreenFrameNumber() - from >= frames; },
                         std::to_string(frames) + " more frames");
  }

  // The frames shown so far by the screen registered in front as `appId` (0 when another is).
  static std::uint32_t ScreenFramesOf(std::uint16_t appId) {
    const pixbase::FrontFrames now = pixbase::FramesOfFront();
    return now.appId == appId ? now.frames : 0;
  }

  // A press and release on the touch screen that must reach a window.
  static void Tap(int x, int y) {
    ASSERT_NE(win::PenPress(x, y), win::kNoWindow);
    win::PenRelease(x, y);
  }

  // Waits until the launcher has handed the window of `title` its input (the last step of a show):
  // a tap reaches the program from then on.
  static ::testing::AssertionResult AwaitTakesTouches(std::u16string_view title) {
    return AwaitState(
        [title] {
          const std::optional<win::WindowInfo> window = ProgramWindow(title);
          return window && window->enabled;
        },
        [title] { return DescribeWindow(title); }, fs::ToUtf8(title) + " enabled");
  }

  // Waits until the boot's main-menu frame (0x10) has brought Setting to the front and Setting has
  // taken its show from the ControlBlock.
  static ::testing::AssertionResult AwaitMainMenu() {
    if (::testing::AssertionResult inFront = AwaitInFront(u"Setting"); !inFront) return inFront;
    return AwaitState(
        [] {
          const ControlBlock head = PublishedConfig().Head;
          return head.CommandWord == ShowCommand(PROGRAM_SETTING, 0x10) && (head.KindWord & MAILBOX_PENDING) == 0;
        },
        [] {
          const ControlBlock head = PublishedConfig().Head;
          char text[64];
          std::snprintf(text, sizeof text, "the ControlBlock's command 0x%X, kind 0x%X", static_cast<unsigned>(head.CommandWord),
                        static_cast<unsigned>(head.KindWord));
          return std::string(text);
        },
        "Setting's take of its show of the main menu (0x110)");
  }

  // Waits until BlueTooth's handshake with the module simulator ended ("ss0101") and the launcher
  // published what it reported: the module's version at +284 and its address at +332 (the last of
  // its reports, the queue message 0x309). The unit's shared memory is quiet from then on.
  ::testing::AssertionResult AwaitModuleConfigured() {
    const sim::btmodule::ModuleIdentity identity;
    const std::u16string version = fs::ToUtf16(identity.version) + u"-A02";
    return AwaitState(
        [&] {
          const std::vector<std::string> lines = module_.Simulator().ReceivedLines();
          const SystemConfig config = PublishedConfig();
          return std::find(lines.begin(), lines.end(), "ss0101") != lines.end() &&
                 std::u16string_view(config.BtModuleVersion, version.size()) == version &&
                 std::memcmp(config.BtModuleAddress, identity.address, sizeof identity.address) == 0;
        },
        [&] {
          return "the module's lines " + ::testing::PrintToString(module_.Simulator().ReceivedLines()) +
                 ", the version at +284 " + fs::ToUtf8(FieldText(PublishedConfig().BtModuleVersion));
        },
        "BlueTooth's handshake and its reports to the launcher");
  }

  // Waits until the simulator received `command`.
  ::testing::AssertionResult AwaitCommand(const Bytes& command) {
    for (std::size_t count = 1; simulator_.WaitForCommands(count, kMustHappenMs); ++count) {
      if (simulator_.Commands()[count - 1].bytes == command) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "waited " << kMustHappenMs << " ms for the command "
                                         << ::testing::PrintToString(command) << "; received "
                                         << ::testing::PrintToString(CommandBytes());
  }

  std::vector<Bytes> CommandBytes() const {
    std::vector<Bytes> commands;
    for (const sim::mcu::CommandRecord& record : simulator_.Commands()) commands.push_back(record.bytes);
    return commands;
  }

  // A named section of the unit as every process of it maps it (at the same address).
  static std::uint8_t* MapByName(std::u16string_view name) {
    const kernel::Handle section = kernel::OpenSection(name);
    return section == kernel::kNoHandle ? nullptr : static_cast<std::uint8_t*>(kernel::MapSection(section));
  }
  static CommMapFile& Map() { return *reinterpret_cast<CommMapFile*>(MapByName(COMM_MAP_NAME)); }
  static SystemConfig PublishedConfig() {
    SystemConfig config;
    std::memcpy(&config, &Map().PublishedConfig, sizeof config);
    return config;
  }

  // The image map's address as the programs' argument carries it ("%x").
  static std::string ImageMapArgument() {
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(MapByName(IMG_MAP_NAME))));
    return text;
  }

  static std::vector<std::string> ProcessImages() {
    std::vector<kernel::ProcessEntry> processes;
    EXPECT_TRUE(kernel::SnapshotProcesses(&processes));
    std::vector<std::string> images;
    for (const kernel::ProcessEntry& process : processes) images.push_back(fs::ToUtf8(process.image));
    return images;
  }

  // The command line of a process of the unit (its host process), its arguments in order.
  static std::vector<std::string> CommandLineOf(std::uint32_t processId) {
    const Bytes bytes = ReadHostFile("/proc/" + std::to_string(processId) + "/cmdline");
    std::vector<std::string> arguments;
    std::string argument;
    for (const std::uint8_t byte : bytes) {
      if (byte == 0) {
        arguments.push_back(argument);
        argument.clear();
      } else {
        argument.push_back(static_cast<char>(byte));
      }
    }
    return arguments;
  }

  sim::mcu::McuSimulator simulator_;
  sim::btmodule::UnitModule module_;  // BlueTooth's module on "COM3:"
  kernel::ProcessInfo launcher_;
};

}  // namespace corvane_testing
