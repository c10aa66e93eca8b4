#pragma once
// A fresh unit for each test with a microcontroller simulator in the test's process, and what a
// program of the unit reads of it: the record at "CommMapFile"+0 and the frame event.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/devices/tests/unit_programs.h"
#include "platform/kernel/bsp_args.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/section.h"
#include "platform/kernel/wait.h"
#include "sim/mcu/frame_output.h"
#include "sim/mcu/mcu_model.h"
#include "sim/mcu/simulator.h"

namespace sim::mcu::testing {

using devices::testing::kMustHappenMs;
using Bytes = std::vector<std::uint8_t>;

class SimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(unit_.ok()); }

  // The clock stands still unless the test moves it (TickSecond): no frame comes unasked.
  void StartSimulator(const SimulatorOptions& options = {}) {
    std::string problem;
    ASSERT_TRUE(simulator_.Start(options, &problem)) << problem;
  }

  // The McuStateRecord's 256 bytes as a program maps them.
  static std::uint8_t* CommMap() {
    static_assert(kCommMapFileBytes == 4096);
    const kernel::Handle section = kernel::CreateSection(kCommMapFileName, kCommMapFileBytes);
    return static_cast<std::uint8_t*>(kernel::MapSection(section));
  }
  static Bytes RecordArea() {
    const std::uint8_t* view = CommMap();
    return Bytes(view, view + kMaxRecordBytes);
  }
  // The record as a program copies it: byte 0 + 1 bytes.
  static Bytes CurrentRecord() {
    const std::uint8_t* view = CommMap();
    return Bytes(view, view + view[0] + 1);
  }
  // `record` followed by zeros up to the record area's end.
  static Bytes AreaHolding(const Bytes& record) {
    Bytes area = record;
    area.resize(kMaxRecordBytes, 0);
    return area;
  }

  // The frame event, as the launcher finds it in the boot argument area.
  static kernel::Handle FrameEvent() {
    kernel::Handle event = kernel::kNoHandle;
    std::memcpy(&event, kernel::MapBspArgs() + kernel::kBspFrameEventOffset, sizeof event);
    return event;
  }
  static bool FrameEventIsSet() { return kernel::WaitForObject(FrameEvent(), 0) == kernel::kWaitObject0; }

  // The frame of a ModeCode as the simulator's model makes it: with the clock and the unit's status.
  static Bytes ModelFrame(std::uint8_t modeCode) { return McuModel({}).FrameOf(modeCode); }

  std::string TempFile(const std::string& name) const { return unit_.root() + "/" + name; }

  kernel::ScopedTestUnit unit_;
  McuSimulator simulator_;
};

}  // namespace sim::mcu::testing
