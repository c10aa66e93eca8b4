// The simulator's video feed with the player behind it: a pause from Movix's bar shows in the
// frames that follow, and `video off` goes back to the screen before.
#include "platform/devices/device_codes.h"
#include "sim/mcu/mode_frames.h"
#include "sim/mcu/tests/simulator_fixture.h"

namespace sim::mcu::testing {
namespace {

class SimulatorVideoTest : public SimulatorTest {
 protected:
  // Waits frame by frame until the record a program reads holds `holds`.
  template <class Holds>
  static bool AwaitRecord(Holds holds) {
    for (int frame = 0; frame < 100; ++frame) {
      if (holds(CurrentRecord())) return true;
      kernel::WaitForObject(FrameEvent(), kMustHappenMs / 10);
    }
    return false;
  }
};

TEST_F(SimulatorVideoTest, APauseFromTheBarShowsInTheNextFramesAndOffBringsTheScreenBefore) {
  StartSimulator();
  ASSERT_EQ(simulator_.ReceiveControl("Movix", devices::kMcuLinkStartFrames, {}).error, 0u);
  // Without a media board the USB video plays on the player's own numbers.
  ASSERT_EQ(simulator_.ShowVideo("usb", ""), "shows usb; no video file on the media board's usb");
  EXPECT_TRUE(AwaitRecord([](const Bytes& r) { return r.size() > 0x50 && r[1] == 0xE0 && r[0x50] == 1; }));
  simulator_.ReceiveCommand({0, "Movix", 0, {0x40, 0x03, 0, 0, 0, 0, 0}});
  EXPECT_TRUE(AwaitRecord([](const Bytes& r) { return r.size() > 0x50 && r[1] == 0xE0 && r[0x50] == 3; }));
  for (int frame = 0; frame < 3; ++frame) {
    kernel::WaitForObject(FrameEvent(), kMustHappenMs);
    EXPECT_EQ(CurrentRecord().at(0x50), 3) << "the frames after stay paused";
  }
  EXPECT_EQ(simulator_.ShowVideo("off", ""), "back to the screen before");
  EXPECT_TRUE(AwaitRecord([](const Bytes& r) { return r.size() > 1 && r[1] == kMainMenuMode; }));
  simulator_.ReceiveCommand({0, "Movix", 0, {0x40, 0x03, 0, 0, 0, 0, 0}});
  EXPECT_EQ(CurrentRecord().at(1), kMainMenuMode) << "without a video the bar's pause is nobody's";
}

}  // namespace
}  // namespace sim::mcu::testing
