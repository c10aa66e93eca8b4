// BlueTooth's frames as the microcontroller sends them: the views its source commands choose, the
// clock and volume they carry, and a steering-wheel key held in them.
#include <chrono>
#include <string>
#include <thread>

#include "platform/devices/device.h"
#include "platform/devices/device_codes.h"
#include "platform/kernel/clock.h"
#include "sim/mcu/bt_model.h"
#include "sim/mcu/tests/simulator_fixture.h"

namespace sim::mcu::testing {
namespace {

TEST(BtModelTest, TheSourceCommandsAnswerWithTheFrameOfTheirView) {
  McuModel model({});
  ClockValues clock;
  clock.hour = 9;
  clock.minute = 41;
  ASSERT_TRUE(model.clock().Set(clock));
  struct Case {
    Bytes command;
    std::uint8_t view, sourceType;
  } cases[] = {
      {{0x34, 0x05}, 0, 0},  // the phone view; the radio still plays
      {{0x34, 0x07}, 3, 7},  // Bluetooth music plays from now on
      {{0x34, 0x20}, 3, 7},
      {{0x34, 0x05}, 0, 7},
  };
  for (const Case& c : cases) {
    const std::optional<Record> frame = model.AnswerTo(c.command);
    ASSERT_TRUE(frame) << ::testing::PrintToString(c.command);
    ASSERT_GE(frame->size(), kBtMusicKeyByte + 1);
    EXPECT_EQ((*frame)[0] + 1u, frame->size());
    EXPECT_EQ((*frame)[1], kBluetoothMode);
    EXPECT_EQ((*frame)[kBtViewByte], c.view) << ::testing::PrintToString(c.command);
    EXPECT_EQ((*frame)[kActiveSourceByte], c.sourceType) << ::testing::PrintToString(c.command);
    EXPECT_EQ((*frame)[7] & 0x1F, 9) << "the clock's hour";
    EXPECT_EQ((*frame)[8], 41) << "the clock's minute";
    EXPECT_EQ((*frame)[kBtVolumeByte], model.bt().volume());
    EXPECT_EQ((*frame)[0x16], 0xFF) << "no indicator";
    EXPECT_EQ((*frame)[kBtCallKeysByte], 0);
    EXPECT_EQ((*frame)[kBtMusicKeyByte], 0);
  }
  EXPECT_FALSE(model.AnswerTo(Bytes{0x34, 0x06})) << "a source code the unit does not know";
}

class WheelKeyTest : public SimulatorTest {
 protected:
  void SetUp() override {
    SimulatorTest::SetUp();
    kernel::TakeOverClock();
    StartSimulator();
    devices::UniqueDevice link(devices::OpenDevice(devices::kMcuLinkDevice));
    ASSERT_TRUE(link);
    ASSERT_TRUE(devices::DeviceControl(link.get(), devices::kMcuLinkStartFrames, nullptr, 0, nullptr, 0, nullptr));
    ASSERT_TRUE(FrameCame()) << NoFrame("the link's start");
  }
  void TearDown() override {
    simulator_.Stop();
    kernel::ReleaseClock();
  }
  // The record of the next frame.
  Bytes NextFrame() {
    EXPECT_TRUE(FrameCame()) << NoFrame("the next frame");
    return CurrentRecord();
  }
  // Whether the frame event was set within kMustHappenMs of the host's clock, taking it. A wait on
  // the unit clock would never end: the test holds that clock still between its steps.
  static bool FrameCame() {
    const auto bound = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMustHappenMs);
    while (!FrameEventIsSet()) {
      if (std::chrono::steady_clock::now() >= bound) return false;
      std::this_thread::yield();
    }
    return true;
  }
  // What a wait for a frame that did not come saw: the unit time, the record, the simulator's lines.
  static std::string NoFrame(const std::string& awaited) {
    std::string text = "no frame came for " + awaited + " in " + std::to_string(kMustHappenMs) +
                       " ms of the host's clock; unit time " + std::to_string(kernel::UnitMilliseconds()) +
                       ", the record " + ::testing::PrintToString(CurrentRecord()) + "; the simulator's lines:";
    for (const std::string& line : devices::testing::UnitLogLinesWith("[McuSim]")) text += "\n" + line;
    return text;
  }
};

TEST_F(WheelKeyTest, AHeldKeyComesInAFrameEvery100msForItsTimeThenOneWithoutIt) {
  EXPECT_EQ(simulator_.HoldWheelKey({0, 3}, 300).rfind("error", 0), 0u) << "the main menu shows no wheel key";
  simulator_.SetMode(kBluetoothMode);
  ASSERT_EQ(NextFrame()[1], kBluetoothMode);
  EXPECT_EQ(simulator_.HoldWheelKey({0, 3}, 300).rfind("error", 0), std::string::npos);
  for (int frame = 0; frame < 3; ++frame) {
    const Bytes record = NextFrame();
    EXPECT_EQ(record[kBtMusicKeyByte], 3) << "frame " << frame;
    EXPECT_EQ(record[kBtCallKeysByte], 0);
    kernel::AdvanceClock(100);
  }
  EXPECT_EQ(NextFrame()[kBtMusicKeyByte], 0) << "the key is let go after 300 ms";
  // The call keys alike; a new hold ends the one before.
  simulator_.HoldWheelKey({4, 0}, 100);
  EXPECT_EQ(NextFrame()[kBtCallKeysByte], 4);
  kernel::AdvanceClock(100);
  EXPECT_EQ(NextFrame()[kBtCallKeysByte], 0);
}

}  // namespace
}  // namespace sim::mcu::testing
