#pragma once
// A unit booted for a benchmark as the unit boots: laid out from this build, the microcontroller
// simulator serving "IRC1:" in this process, Corvane.exe starting the programs; and the looks at it
// from outside: the program in front, the bounded waits.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "corvane/launcher_devices.h"
#include "framework/comm_map_layout.h"
#include "framework/control_block.h"
#include "platform/fs/registry.h"
#include "platform/kernel/process.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/section.h"
#include "platform/win/touch_calibration.h"
#include "platform/win/window.h"
#include "sim/mcu/simulator.h"
#include "sim/unit/layout.h"

namespace booted_unit {

namespace stdfs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto kBound = std::chrono::seconds(20);  // only a fault takes this long
constexpr std::uint32_t kBoundMs = 20000;
constexpr auto kLookEvery = std::chrono::microseconds(50);

struct Program {
  ProgramIndex index;
  ModeCode code;
  std::u16string_view title;  // its window's, also the name its screen shows
};
constexpr Program kSetting = {PROGRAM_SETTING, 0x10, u"Setting"};
constexpr Program kTuner = {PROGRAM_TUNER, 0x20, u"Tuner"};

inline std::string BuildDir() {
  if (const char* build = std::getenv("UNIT_BUILD_DIR")) return build;
  return stdfs::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

// Polls `done` until it holds or the bound passed.
template <typename Condition>
inline bool AwaitWithin(Clock::duration bound, Condition done) {
  const Clock::time_point deadline = Clock::now() + bound;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(kLookEvery);
  }
  return true;
}

inline CommMapFile* MapCommMap() {
  const kernel::Handle section = kernel::OpenSection(COMM_MAP_NAME);
  return section == kernel::kNoHandle ? nullptr : static_cast<CommMapFile*>(kernel::MapSection(section));
}

// The program's window is the foreground window, shown and topmost, and it took its show.
inline bool InFrontWithShowTaken(CommMapFile& map, const Program& program) {
  const std::optional<win::WindowInfo> window = win::QueryWindow(win::FindWindowByName(u"VORNAWIN", program.title));
  if (!window || win::ForegroundWindow() != window->handle || !window->shown || !window->topmost) return false;
  const ControlBlock head = ReadMailboxHead(map.PublishedConfig);
  return head.KindWord == (MAILBOX_KIND_SWITCH_NOTICE & ~MAILBOX_PENDING) &&
         head.CommandWord == ShowCommand(program.index, program.code);
}

// What a benchmark changes of the boot: the simulator's options, and a step after the layout and
// the simulator's start, before the launcher (a peer of the unit started there); false ends the boot.
struct BootOptions {
  sim::mcu::SimulatorOptions simulator{};
  std::function<bool(std::string* problem)> beforeLauncher;
};

// Boots the unit until its start-up ended with Setting's main menu in front.
inline bool Boot(const kernel::ScopedTestUnit& unit, sim::mcu::McuSimulator& simulator, std::string* problem,
                 const BootOptions& boot = {}) {
  unitsim::LayoutOptions layout;
  layout.root = unit.root();
  layout.buildDir = BuildDir();
  if (!unitsim::LayOutUnitRoot(layout, problem)) return false;
  fs::RegistryKey::Create(win::kTouchKey);
  if (!simulator.Start(boot.simulator, problem)) return false;
  if (boot.beforeLauncher && !boot.beforeLauncher(problem)) return false;

  kernel::StartOptions options;
  options.suspended = false;
  kernel::ProcessInfo launcher;
  if (!kernel::StartProcess(u"\\NandStore\\VRN\\Corvane.exe", u"", options, &launcher)) {
    *problem = "Corvane.exe did not start";
    return false;
  }
  const std::vector<std::uint8_t> startUpDone(std::begin(MCU_CMD_START_UP_DONE), std::end(MCU_CMD_START_UP_DONE));
  for (std::size_t count = 1;; ++count) {
    if (!simulator.WaitForCommands(count, kBoundMs)) {
      *problem = "the start-up did not end";
      return false;
    }
    if (simulator.Commands()[count - 1].bytes == startUpDone) return true;
  }
}

// Boots the unit and waits for Setting's main menu in front: the mapped "CommMapFile", or null with
// the problem said.
inline CommMapFile* BootToSettingInFront(const kernel::ScopedTestUnit& unit, sim::mcu::McuSimulator& simulator,
                                         std::string* problem, const BootOptions& boot = {}) {
  if (!unit.ok() || !Boot(unit, simulator, problem, boot)) {
    *problem = "the unit did not boot: " + *problem;
    return nullptr;
  }
  CommMapFile* map = MapCommMap();
  if (!map || !AwaitWithin(kBound, [&] { return InFrontWithShowTaken(*map, kSetting); })) {
    *problem = "Setting did not come to the front at the start-up";
    return nullptr;
  }
  return map;
}

}  // namespace booted_unit
