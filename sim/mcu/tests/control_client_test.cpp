// The control calls of `unit ctl` and the tests against a running simulator.
#include "sim/mcu/control_client.h"

#include "platform/devices/device.h"
#include "platform/devices/device_codes.h"
#include "sim/mcu/control_protocol.h"
#include "sim/mcu/mode_frames.h"
#include "sim/mcu/sim_paths.h"
#include "sim/mcu/tests/simulator_fixture.h"

namespace sim::mcu::testing {
namespace {

using devices::testing::RunProgram;
using devices::testing::UnitLogLinesWith;

// With no simulator started, each call must come back with a failure and its reason instead of
// waiting for an answer.
TEST_F(SimulatorTest, WithoutASimulatorTheCallsSaySo) {
  const ControlAnswer answer = SetMode(0x10);
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.text, "no microcontroller simulator serves the unit");
  std::string problem;
  EXPECT_FALSE(ReadCommands(&problem));
  EXPECT_EQ(problem, "no microcontroller simulator serves the unit");
  EXPECT_FALSE(WaitForSimulator(0));
}

// The second half guards against a stopped simulator still looking present: both the wait and a
// request must fail after Stop.
TEST_F(SimulatorTest, WaitingForTheSimulatorEndsWhenItServesAndNotAfterItStopped) {
  StartSimulator();
  EXPECT_TRUE(WaitForSimulator(kMustHappenMs));
  simulator_.Stop();
  EXPECT_FALSE(WaitForSimulator(0));
  EXPECT_FALSE(SetMode(0x10).ok);
}

// Follows one simulator across the link's start. A frame sent earlier is accepted but only held,
// so the record stays the boot record until the start delivers it; afterwards a request changes
// the record at once.
TEST_F(SimulatorTest, FramesAndModesAreHeldBeforeTheStartAndSentAfterIt) {
  StartSimulator();
  ControlAnswer answer = SendFrame(Bytes{0x20, 0x01, 0x02});
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.text, "held until the link starts");
  EXPECT_EQ(CurrentRecord(), BootRecord(std::nullopt));

  EXPECT_EQ(RunProgram("Corvane.exe", "control,IRC1:,0x80000001"), 0u);
  EXPECT_EQ(CurrentRecord(), (Bytes{0x03, 0x20, 0x01, 0x02})) << "the held frame came with the start";
  // The check also takes the event that the held frame set, so the same check after SetMode can
  // only be met by the menu's frame.
  ASSERT_TRUE(FrameEventIsSet());

  answer = SetMode(kMainMenuMode);
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(answer.text, "sent");
  EXPECT_EQ(CurrentRecord(), ModelFrame(kMainMenuMode));
  EXPECT_TRUE(FrameEventIsSet());

  // The same path with the request given as text: the three bytes are sent with their count, 3,
  // put in front.
  answer = SendControlRequest("frame A1 00 08");
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(CurrentRecord(), (Bytes{0x03, 0xA1, 0x00, 0x08}));
}

TEST_F(SimulatorTest, TheCommandsAreListedWithTheirSendersAndBytes) {
  StartSimulator();
  EXPECT_EQ(RunProgram("Setting.exe", "write,34 01"), 0u);
  EXPECT_EQ(RunProgram("Corvane.exe", "write,F3 00"), 0u);
  // Both commands must have been received before the list is read, or it could come back short.
  ASSERT_TRUE(simulator_.WaitForCommands(2, kMustHappenMs));
  std::string problem;
  const auto commands = ReadCommands(&problem);
  ASSERT_TRUE(commands) << problem;
  ASSERT_EQ(commands->size(), 2u);
  EXPECT_EQ((*commands)[0].sender, "Setting");
  EXPECT_EQ((*commands)[0].bytes, (Bytes{0x34, 0x01}));
  EXPECT_EQ((*commands)[1].sender, "Corvane");
  EXPECT_EQ((*commands)[1].bytes, (Bytes{0xF3, 0x00}));
  // The time passes through the text of a reply line and must equal the one the simulator holds
  // itself.
  EXPECT_EQ((*commands)[0].milliseconds, simulator_.Commands()[0].milliseconds);
  const ControlAnswer answer = SendControlRequest("commands");
  EXPECT_EQ(answer.text, "2 commands");
}

// Each request is refused by a different rule, and all go to the same running simulator. The long
// frame has 768 digits, 384 bytes where 255 fit; the mode 1FF is more than one byte holds.
TEST_F(SimulatorTest, ADamagedControlRequestGetsADebugLineAndTheSimulatorGoesOn) {
  StartSimulator();
  struct Case {
    std::string request;
    const char* reason;
  } cases[] = {
      {"fly", "unknown request \"fly\""},
      {"frame", "frame: no bytes"},
      {"frame 2G", "is not hex bytes"},
      {"frame " + std::string(256 * 3, '1'), "at most 255 fit the record"},
      {"mode 1FF", "is not a ModeCode"},
      {"commands please", "takes nothing after it"},
      {std::string("\x02\x00\x00\x00", 4), "not printable text"},
      {"   ", "an empty request"},
      {std::string(kMaxRequestBytes + 100, 'x'), "a request of 4196 bytes"},
  };
  for (const Case& c : cases) {
    const ControlAnswer answer = SendControlRequest(c.request);
    EXPECT_FALSE(answer.ok) << c.reason;
    EXPECT_NE(answer.text.find(c.reason), std::string::npos) << answer.text;
    // The log line ends with the very text the caller got, and a count of one shows that each
    // refusal is logged once.
    EXPECT_EQ(UnitLogLinesWith(std::string("[McuSim] damaged control request: ") + answer.text).size(), 1u) << c.reason;
  }
  EXPECT_EQ(RecordArea(), AreaHolding(BootRecord(std::nullopt))) << "nothing was sent";
  // A valid request and a command from a program must both still work after all the refusals.
  const ControlAnswer answer = SetMode(0x10);
  EXPECT_TRUE(answer.ok) << answer.text;
  EXPECT_EQ(RunProgram("Setting.exe", "write,34 01"), 0u);
  EXPECT_TRUE(simulator_.WaitForCommands(1, kMustHappenMs));
}

}  // namespace
}  // namespace sim::mcu::testing
