// The simulator as the unit meets it: programs write McuCommands to "IRC1:" and read the record at
// "CommMapFile"+0 when the frame event is set.
#include <fstream>
#include <iterator>
#include <regex>

#include "platform/devices/device.h"
#include "platform/devices/device_codes.h"
#include "platform/devices/endpoint.h"
#include "platform/devices/endpoint_paths.h"
#include "platform/devices/hex_bytes.h"
#include "platform/devices/line_file.h"
#include "platform/devices/mcu_link_wire.h"
#include "platform/kernel/error.h"
#include "sim/mcu/mode_frames.h"
#include "sim/mcu/sim_paths.h"
#include "sim/mcu/tests/simulator_fixture.h"

namespace sim::mcu::testing {
namespace {

using devices::testing::AwaitExit;
using devices::testing::RunProgram;
using devices::testing::StartProgram;
using devices::testing::UnitLogLinesWith;

// Binary mode keeps the bytes as the program wrote them. A file that cannot be opened reads as
// empty, so a copy that was never made shows up as a failed comparison in the caller.
Bytes FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes Pattern(std::size_t size) {
  Bytes bytes(size);
  // Neighbouring bytes differ by 7 modulo 256, so a cut, shifted or repeated stretch shows in a
  // comparison: the bytes begin 1, 8, 15, and index 37 gives 260, stored as 4.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
  return bytes;
}

// Starts the frames from this process, as the launcher does, and takes the first frame's event.
void StartTheLink() {
  devices::UniqueDevice link(devices::OpenDevice(devices::kMcuLinkDevice));
  // A failed ASSERT leaves only this helper, not the calling test. The first frame's event is not
  // waited for here; callers that need it gone take it themselves.
  ASSERT_TRUE(link);
  ASSERT_TRUE(devices::DeviceControl(link.get(), devices::kMcuLinkStartFrames, nullptr, 0, nullptr, 0, nullptr));
}

TEST_F(SimulatorTest, TheBootRecordIsAtItsPlaceBeforeTheLauncherStarts) {
  struct Case {
    std::optional<std::uint8_t> byte0;
    Bytes record;
  } cases[] = {
      {std::nullopt, {0x01, 0x00}},
      {kUpgradeRequest, {0x5A, 0x00}},
      {0x59, {0x59, 0x00}},
  };
  std::uint8_t* area = CommMap();
  ASSERT_NE(area, nullptr);
  for (const Case& c : cases) {
    // The filler occurs in none of the expected records, so a byte that Start left unwritten can
    // be told from one it wrote.
    std::memset(area, 0xEE, kMaxRecordBytes);  // whatever was there before
    // The simulator lives for one pass only. It has to be gone before the next case starts its
    // own, because a unit accepts a single simulator at a time.
    McuSimulator simulator;
    std::string problem;
    ASSERT_TRUE(simulator.Start({c.byte0}, &problem)) << problem;
    EXPECT_EQ(RecordArea(), AreaHolding(c.record));
    EXPECT_FALSE(FrameEventIsSet()) << "a boot record is no frame";
  }
}

TEST_F(SimulatorTest, NoFrameComesBeforeTheLinksStartWhateverHappens) {
  StartSimulator();
  const Bytes boot = RecordArea();
  EXPECT_EQ(RunProgram("Setting.exe", "write,34 01"), 0u);
  // The program's exit does not prove that its command was processed, so the test waits for the
  // command before checking that it caused no frame.
  ASSERT_TRUE(simulator_.WaitForCommands(1, kMustHappenMs));
  EXPECT_EQ(simulator_.SetMode(0x20), Delivery::HeldUntilLinkStarts);
  EXPECT_EQ(simulator_.SendFrame(Bytes{0x12, 0x01}), Delivery::HeldUntilLinkStarts);
  EXPECT_EQ(RecordArea(), boot) << "+0 untouched beyond the boot record";
  EXPECT_FALSE(FrameEventIsSet());
  EXPECT_FALSE(simulator_.LinkStarted());
}

TEST_F(SimulatorTest, TheLinksStartBringsTheMainMenuToWhatAProgramReads) {
  StartSimulator();
  const std::string copy = TempFile("record.bin");
  EXPECT_EQ(RunProgram("Corvane.exe", "start-frames," + copy), 0u);
  const Bytes mainMenu = ModelFrame(kMainMenuMode);
  // Byte 0 counts the bytes after itself: a record of 196 bytes begins with 195.
  ASSERT_EQ(mainMenu[0], mainMenu.size() - 1);
  EXPECT_EQ(FileBytes(copy), mainMenu) << "the record the program copied when its wait returned";
  EXPECT_EQ(RecordArea(), AreaHolding(mainMenu));
  EXPECT_FALSE(FrameEventIsSet()) << "set once, and taken by the program's wait";
  EXPECT_TRUE(simulator_.LinkStarted());
  EXPECT_TRUE(simulator_.Commands().empty()) << "a control is no McuCommand";
  EXPECT_EQ(UnitLogLinesWith("[McuSim] the link was started by Corvane").size(), 1u);
}

TEST_F(SimulatorTest, AFrameChosenBeforeTheStartIsTheOneTheStartBrings) {
  StartSimulator();
  // The held mode replaces the main menu as the first frame, so the program's copy must show 0x21
  // and not kMainMenuMode.
  EXPECT_EQ(simulator_.SetMode(0x21), Delivery::HeldUntilLinkStarts);  // a ModeCode of no fields
  const std::string copy = TempFile("record.bin");
  EXPECT_EQ(RunProgram("Corvane.exe", "start-frames," + copy), 0u);
  EXPECT_EQ(FileBytes(copy), ModelFrame(0x21));
  EXPECT_EQ(FileBytes(copy).at(1), 0x21);
}

TEST_F(SimulatorTest, TwoFramesASecondApartDifferByOneSecond) {
  StartSimulator();
  // The clock is set to 10:35:40 PM before the link starts, so the start's own frame comes at
  // second 40 and the two ticks below give 41 and 42.
  ASSERT_TRUE(simulator_.SetClock({2024, 9, 17, 10, 35, false, true, 40}));
  StartTheLink();
  simulator_.TickSecond();
  const Bytes first = CurrentRecord();
  ASSERT_TRUE(FrameEventIsSet()) << "the second's frame is signalled";
  simulator_.TickSecond();
  const Bytes second = CurrentRecord();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(first[13], 41);
  EXPECT_EQ(second[13], 42) << "record byte 13 is the second";
  // Byte 13 is made equal on purpose; comparing the whole records then proves that no other byte
  // changed between the two seconds.
  Bytes withoutSecond = second;
  withoutSecond[13] = first[13];
  EXPECT_EQ(withoutSecond, first) << "the rest of the frame is the one the unit shows";
  // Eighteen more ticks take the second from 42 to 60, which must roll over to second 0 of minute
  // 36. The hour stays 10, sent as 0x2A with the PM bit 0x20.
  for (int i = 0; i < 18; ++i) simulator_.TickSecond();
  EXPECT_EQ(CurrentRecord()[8], 36) << "the minute runs on at the 60th second";
  EXPECT_EQ(CurrentRecord()[13], 0);
  EXPECT_EQ(CurrentRecord()[7], 0x20 | 10) << "10 PM in the 12-hour form";
}

TEST_F(SimulatorTest, AfterTheStartEveryFrameIsWrittenWholeAndSignalled) {
  StartSimulator();
  StartTheLink();
  // FrameEventIsSet also takes the event. Taking the start's event here means that each check in
  // the loop speaks for its own step's frame.
  ASSERT_TRUE(FrameEventIsSet());
  // The order of the steps matters: the 100-byte frame comes first so that the two-byte record
  // after it would expose leftovers. The last step is the longest frame allowed, since the length
  // byte cannot count beyond 255.
  const Bytes longFrame = Pattern(100);
  struct Step {
    Bytes fromModeCode;  // empty: the main menu's ModeCode
    Bytes record;
  } steps[] = {
      {longFrame, *RecordFromModeCodeOn(longFrame)},
      {{0x20}, {0x01, 0x20}},  // no byte of the longer frame is left behind
      {{}, ModelFrame(kMainMenuMode)},
      {Bytes(255, 0x33), *RecordFromModeCodeOn(Bytes(255, 0x33))},
  };
  for (const Step& step : steps) {
    const auto delivery =
        step.fromModeCode.empty() ? simulator_.SetMode(kMainMenuMode) : simulator_.SendFrame(step.fromModeCode);
    EXPECT_EQ(delivery, Delivery::Sent);
    EXPECT_EQ(RecordArea(), AreaHolding(step.record));
    EXPECT_EQ(CurrentRecord(), step.record);
    EXPECT_TRUE(FrameEventIsSet());
  }
  // Both refusals must also leave the event alone. 256 bytes from the ModeCode on is just one more
  // than the length byte can express.
  EXPECT_FALSE(simulator_.SendFrame(Bytes{})) << "no ModeCode: no record";
  EXPECT_FALSE(simulator_.SendFrame(Bytes(256, 1))) << "too long for the record";
  EXPECT_FALSE(FrameEventIsSet());
}

TEST_F(SimulatorTest, AStartedLinkStartedAgainSendsNoSecondFrame) {
  StartSimulator();
  StartTheLink();
  // The first start's event has to be taken here, or the check after the second start would find
  // it still set.
  ASSERT_TRUE(FrameEventIsSet());
  StartTheLink();
  EXPECT_FALSE(FrameEventIsSet());
  EXPECT_EQ(UnitLogLinesWith("the link was started already").size(), 1u);
}

TEST_F(SimulatorTest, EachWriteOfAProgramIsOneCommandWithItsExactBytesAndSender) {
  StartSimulator();
  // Commands are not bound by the one-byte length of a frame record, so a block beyond 255 bytes
  // has to arrive in one piece.
  const Bytes block = Pattern(300);  // a long firmware block is not cut
  // In the program's argument, commas separate writes and spaces separate bytes, so this is two
  // writes of two bytes. StartProgram is used instead of RunProgram because the process id is
  // needed for the comparison below.
  const kernel::ProcessInfo setting = StartProgram("Setting.exe", "write,34 01,08 FF");
  EXPECT_EQ(AwaitExit(setting), 0u);
  const kernel::ProcessInfo tuner = StartProgram("Tuner.exe", "write," + devices::FormatHexBytes(block));
  EXPECT_EQ(AwaitExit(tuner), 0u);
  ASSERT_TRUE(simulator_.WaitForCommands(3, kMustHappenMs));
  const std::vector<CommandRecord> commands = simulator_.Commands();
  // This has to be an ASSERT: the loop below indexes the three expected entries by the number of
  // commands, and more commands would read past them.
  ASSERT_EQ(commands.size(), 3u) << "two writes stay two commands";
  const std::tuple<std::string, std::uint32_t, Bytes> expected[] = {
      {"Setting", setting.processId, {0x34, 0x01}},
      {"Setting", setting.processId, {0x08, 0xFF}},
      {"Tuner", tuner.processId, block},
  };
  for (std::size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(commands[i].sender, std::get<0>(expected[i]));
    EXPECT_EQ(commands[i].pid, std::get<1>(expected[i]));
    EXPECT_EQ(commands[i].bytes, std::get<2>(expected[i]));
  }
  // Equal times are allowed, since commands can arrive within the same millisecond.
  EXPECT_LE(commands[0].milliseconds, commands[2].milliseconds);

  // The log file holds the same, one line per command.
  const std::vector<std::string> lines = devices::ReadLines(CommandLogPath());
  // Each line holds a number, the sender's name and the bytes in hex. regex_match must cover the
  // whole line, so a shortened block or anything added at the end fails.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(std::regex_match(lines[0], std::regex("[0-9]+ Setting 34 01"))) << lines[0];
  EXPECT_TRUE(std::regex_match(lines[1], std::regex("[0-9]+ Setting 08 FF"))) << lines[1];
  EXPECT_TRUE(std::regex_match(lines[2], std::regex("[0-9]+ Tuner " + devices::FormatHexBytes(block)))) << "300 bytes";
}

TEST_F(SimulatorTest, ACommandWithARuleIsAnsweredWithItsModesFrame) {
  SimulatorOptions options;
  // Left to itself, McuModel answers [34 01] with the radio's ModeCode 0x20. The rule names 0x21,
  // so the frame checked below can come only from the rule.
  options.rules = {{{0x34, 0x01}, 0x21}};
  StartSimulator(options);
  StartTheLink();
  // Without taking the start's event first, the wait below would return at once for the main
  // menu's frame.
  ASSERT_TRUE(FrameEventIsSet());
  // [08 FF] has no answer: the one frame that comes is the rule's.
  EXPECT_EQ(RunProgram("Setting.exe", "write,08 FF,34 01"), 0u);
  ASSERT_EQ(kernel::WaitForObject(FrameEvent(), kMustHappenMs), kernel::kWaitObject0);
  EXPECT_EQ(CurrentRecord(), ModelFrame(0x21));
  // Both commands must have been handled before the absence of another event means anything.
  ASSERT_TRUE(simulator_.WaitForCommands(2, kMustHappenMs));
  EXPECT_FALSE(FrameEventIsSet()) << "only [34 01] has an answer";
}

TEST_F(SimulatorTest, AnUnknownControlIsRefusedAndTheLinkGoesOn) {
  StartSimulator();
  EXPECT_EQ(RunProgram("Tuner.exe", "control,IRC1:,0x80000002,01 02"), kernel::kErrorInvalidParameter);
  EXPECT_EQ(UnitLogLinesWith("[McuSim] refused the unknown control 0x80000002 from Tuner").size(), 1u);
  // A valid control from the same program name after the refusal shows that the link is still
  // served, and LinkStarted shows that this code is the one that starts it.
  EXPECT_EQ(RunProgram("Tuner.exe", "control,IRC1:,0x80000001"), 0u);
  EXPECT_TRUE(simulator_.LinkStarted());
}

TEST_F(SimulatorTest, GarbledLinkMessagesAreLoggedAndDropped) {
  StartSimulator();
  {
    // A raw endpoint connection goes around the device calls, so the test can send messages that
    // are not well formed.
    fs::UniqueFd raw = devices::ConnectEndpoint(devices::McuLinkEndpointPath());
    ASSERT_TRUE(raw);
    // The three messages fail in different ways: 2 bytes are too few, 20 bytes of 0x09 are long
    // enough but carry the unknown kind 9, and the last is one byte over the largest message.
    for (const Bytes& garbled :
         {Bytes{0x01, 0x02}, Bytes(20, 0x09), Bytes(devices::mculink::kMaxMessageBytes + 1, 0)}) {
      ASSERT_TRUE(devices::SendMessage(raw.get(), garbled));
    }
  }
  EXPECT_EQ(RunProgram("Setting.exe", "write,34 01"), 0u);
  // The two connections are served in either order: every message sent is taken before the count.
  ASSERT_TRUE(simulator_.TakeWhatWasSent(kMustHappenMs));
  ASSERT_TRUE(simulator_.WaitForCommands(1, kMustHappenMs));
  EXPECT_EQ(simulator_.Commands().at(0).bytes, (Bytes{0x34, 0x01}));
  EXPECT_EQ(UnitLogLinesWith("[McuSim] dropped a garbled link message: a message of 2 bytes is shorter").size(), 1u);
  EXPECT_EQ(UnitLogLinesWith("[McuSim] dropped a garbled link message: unknown message kind 9").size(), 1u);
  // The two lines counted above say "a garbled link message", which this text does not match, so
  // the single hit is the oversized message.
  EXPECT_EQ(UnitLogLinesWith("[McuSim] dropped a link message of").size(), 1u);
}

TEST_F(SimulatorTest, TakingWhatWasSentHoldsEveryCommandOfWritesThatEnded) {
  StartSimulator();
  // Two programs' writes over connections of their own, ended before the take: nothing is waited for.
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(RunProgram("Setting.exe", "write,7E 01,7E 02,7E 03"), 0u);
    EXPECT_EQ(RunProgram("Tuner.exe", "write,7E 04"), 0u);
    ASSERT_TRUE(simulator_.TakeWhatWasSent(kMustHappenMs));
    // The count is checked straight after the take, without WaitForCommands, because the take
    // alone must be enough. Each round adds three commands of Setting and one of Tuner: 4, 8, then
    // 12 in all.
    ASSERT_EQ(simulator_.Commands().size(), 4u * round);
    const std::vector<CommandRecord> commands = simulator_.Commands();
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(), [](const CommandRecord& c) { return c.sender == "Tuner"; }), round);
  }
  simulator_.Stop();
  // With a timeout of 0, the call must report failure at once after Stop.
  EXPECT_FALSE(simulator_.TakeWhatWasSent(0)) << "no server, nothing taken";
}

TEST_F(SimulatorTest, ASecondSimulatorOfTheUnitDoesNotStartAndLeavesTheFirstsStateAlone) {
  StartSimulator();
  StartTheLink();
  EXPECT_EQ(RunProgram("Setting.exe", "write,34 01"), 0u);
  ASSERT_TRUE(simulator_.WaitForCommands(1, kMustHappenMs));
  const Bytes area = RecordArea();
  McuSimulator second;
  std::string problem;
  // The second simulator is given a boot byte of its own, so a boot record written by mistake
  // would differ from the first's frame in the area.
  EXPECT_FALSE(second.Start({kUpgradeRequest}, &problem));
  EXPECT_EQ(problem, "another microcontroller simulator serves this unit");
  EXPECT_EQ(RecordArea(), area) << "no boot record over the first's frame";
  // The one line is the first program's command; a second Start that emptied the log would leave
  // none.
  EXPECT_EQ(devices::ReadLines(CommandLogPath()).size(), 1u) << "the first's log is kept";
  EXPECT_EQ(RunProgram("Setting.exe", "write,08 FF"), 0u);
  EXPECT_TRUE(simulator_.WaitForCommands(2, kMustHappenMs));
}

// The module upgrade's screen comes for the upgrade menu's [F1 00] and for the one-byte [F1] that
// follows an image received over the module; the upgrade's end [F2] changes nothing on the unit.
TEST_F(SimulatorTest, TheModuleUpgradeStartsShowItsScreenAndItsEndIsOnlyLogged) {
  StartSimulator();
  StartTheLink();
  // A timeout of 0 suffices because the start's frame is already signalled when the control
  // returns.
  ASSERT_EQ(kernel::WaitForObject(FrameEvent(), 0), kernel::kWaitObject0);
  std::size_t commands = 0;
  for (const char* start : {"F1", "F1 00"}) {
    SCOPED_TRACE(start);
    // Going back to the main menu makes each round prove that its own command brings the upgrade
    // screen, and not that the former round's screen is still there. The wait after it takes the
    // menu's event.
    simulator_.SetMode(kMainMenuMode);
    ASSERT_EQ(kernel::WaitForObject(FrameEvent(), kMustHappenMs), kernel::kWaitObject0);
    EXPECT_EQ(RunProgram("BlueTooth.exe", std::string("write,") + start), 0u);
    ASSERT_EQ(kernel::WaitForObject(FrameEvent(), kMustHappenMs), kernel::kWaitObject0);
    const Bytes record = CurrentRecord();
    // The size is asserted first because byte 0x40 is read below.
    ASSERT_GT(record.size(), 0x40u);
    EXPECT_EQ(record[1], 0x50);
    EXPECT_EQ(record[0x40], 4);
    ASSERT_TRUE(simulator_.WaitForCommands(++commands, kMustHappenMs));
  }
  const Bytes screen = CurrentRecord();
  EXPECT_EQ(RunProgram("BlueTooth.exe", "write,F2"), 0u);
  // The count runs on from the loop, so this waits for the third command. Only after it has been
  // handled do the missing event and the unchanged record prove that [F2] brings no frame.
  ASSERT_TRUE(simulator_.WaitForCommands(++commands, kMustHappenMs));
  EXPECT_EQ(simulator_.Commands().back().bytes, Bytes{0xF2});
  EXPECT_FALSE(FrameEventIsSet()) << "no frame answers [F2]";
  EXPECT_EQ(CurrentRecord(), screen);
  EXPECT_EQ(UnitLogLinesWith("[McuSim] the Bluetooth module's upgrade is done ([F2])").size(), 1u);
  EXPECT_EQ(UnitLogLinesWith("[McuSim] the Bluetooth module's upgrade: shows its screen").size(), 2u);
}

}  // namespace
}  // namespace sim::mcu::testing
