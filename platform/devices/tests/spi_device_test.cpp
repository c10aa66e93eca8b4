// "HSP1:" as the launcher uses it: its controls are checked, recorded and logged.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/devices/device.h"
#include "platform/devices/device_codes.h"
#include "platform/devices/hex_bytes.h"
#include "platform/devices/spi_control_record.h"
#include "platform/devices/tests/unit_programs.h"
#include "platform/kernel/error.h"
#include "platform/kernel/scoped_test_unit.h"

namespace devices::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The launcher's SPI_IOCTL_START block: ten 32-bit words {0, 0, 0, 0, 1, 0, 0, 0, 2, 0}.
Bytes StartBlock() {
  Bytes block(kSpiStartBlockBytes, 0);
  // With four bytes to a word, byte 16 starts word 4 and byte 32 starts word 8. The low byte comes
  // first, so setting that byte alone gives the words 1 and 2.
  block[16] = 1;
  block[32] = 2;
  return block;
}

// A fresh unit for each test means the log and the control records start empty, which the exact
// counts below depend on.
class SpiDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(unit_.ok()); }

 private:
  kernel::ScopedTestUnit unit_;
};

TEST_F(SpiDeviceTest, TheLaunchersStartUpControlsAreAcceptedRecordedAndLogged) {
  // The controls are sent by another process and read back here, so the record has to be kept with
  // the unit and not in the sender's memory. The program's name without ".exe" becomes the sender.
  EXPECT_EQ(RunProgram("Corvane.exe", "spi-startup"), 0u);
  const std::vector<SpiControlRecord> records = ReadSpiControls();
  // Must stop the test on a mismatch, because the loop indexes expected by the number of records.
  ASSERT_EQ(records.size(), 3u);
  const std::pair<std::uint32_t, Bytes> expected[] = {
      {kSpiStart, StartBlock()}, {kSpiSecondStart, {}}, {kSpiSdmaRx, {}}};
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].sender, "Corvane");
    EXPECT_EQ(records[i].code, expected[i].first);
    EXPECT_EQ(records[i].input, expected[i].second);
    EXPECT_TRUE(records[i].accepted);
  }
  EXPECT_EQ(UnitLogLinesWith("Corvane: HSP1: SPI_IOCTL_START " + FormatHexBytes(StartBlock())).size(), 1u);
  EXPECT_EQ(UnitLogLinesWith("Corvane: HSP1: SPI control 0x1B0014").size(), 1u);
  EXPECT_EQ(UnitLogLinesWith("Corvane: HSP1: SPI_IOCTL_SDMA_RX").size(), 1u);
}

TEST_F(SpiDeviceTest, ControlsWithTheWrongInputOrAnUnknownCodeAreRefusedAndRecorded) {
  UniqueDevice spi(OpenDevice(kSpiDevice));
  ASSERT_TRUE(spi);
  struct Case {
    std::uint32_t code;
    Bytes input;
    // The text that follows "HSP1: " in the log. It names the length received, so the two refused
    // start controls, with 39 bytes and with none, can be told apart.
    const char* line;
  } cases[] = {
      {kSpiStart, Bytes(39, 0), "refused SPI_IOCTL_START: it takes 40 input bytes, not 39"},
      {kSpiStart, {}, "refused SPI_IOCTL_START: it takes 40 input bytes, not 0"},
      {kSpiSecondStart, {1, 2, 3, 4}, "refused SPI control 0x1B0014: it takes 0 input bytes, not 4"},
      {kSpiSdmaRx, Bytes(41, 0), "refused SPI_IOCTL_SDMA_RX: it takes 0 input bytes, not 41"},
      {0x12345678, {}, "refused the unknown control 0x12345678"},
  };
  for (const Case& c : cases) {
    // Starts at 5 so that the 0 expected below shows that a refusal clears the count.
    std::uint32_t returned = 5;
    // For the cases without input, data() may be null; the length passed is then 0.
    EXPECT_FALSE(DeviceControl(spi.get(), c.code, c.input.data(), static_cast<std::uint32_t>(c.input.size()), nullptr,
                               0, &returned));
    EXPECT_EQ(kernel::LastError(), kernel::kErrorInvalidParameter);
    EXPECT_EQ(returned, 0u);
    EXPECT_EQ(UnitLogLinesWith(std::string("HSP1: ") + c.line).size(), 1u) << c.line;
  }
  const std::vector<SpiControlRecord> records = ReadSpiControls();
  // Refused controls are recorded too, in the order sent. The sizes must agree before the loop
  // indexes cases.
  ASSERT_EQ(records.size(), std::size(cases));
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_FALSE(records[i].accepted);
    EXPECT_EQ(records[i].code, cases[i].code);
    EXPECT_EQ(records[i].input, cases[i].input);
  }
}

TEST_F(SpiDeviceTest, WritesAndReadsFailWhileNoMediaBoardIsThere) {
  UniqueDevice spi(OpenDevice(kSpiDevice));
  ASSERT_TRUE(spi);
  std::uint8_t bytes[2] = {1, 2};
  std::uint32_t count = 0;
  EXPECT_FALSE(WriteDevice(spi.get(), bytes, sizeof bytes, &count));
  EXPECT_EQ(kernel::LastError(), kernel::kErrorPipeNotConnected);
  EXPECT_FALSE(ReadDevice(spi.get(), bytes, sizeof bytes, &count));
  EXPECT_EQ(kernel::LastError(), kernel::kErrorPipeNotConnected);
  // Writes and reads are not controls, so even failed ones leave no record.
  EXPECT_TRUE(ReadSpiControls().empty());
}

TEST(SpiControlLineTest, ARecordLineReadsBackAndDamagedLinesDoNot) {
  const SpiControlRecord record{1234, "Corvane", kSpiStart, true, StartBlock()};
  const std::string line = FormatSpiControlLine(record);
  // The code is written as eight hex digits, padded with zeros.
  EXPECT_EQ(line, "1234 Corvane 0x001B0000 accepted " + FormatHexBytes(StartBlock()));
  EXPECT_EQ(ParseSpiControlLine(line), record);
  // Without input the line ends after the verdict, with no trailing space or empty field, and must
  // still read back as equal.
  const SpiControlRecord bare{7, "Tuner", kSpiSdmaRx, false, {}};
  EXPECT_EQ(FormatSpiControlLine(bare), "7 Tuner 0x001B0030 refused");
  EXPECT_EQ(ParseSpiControlLine(FormatSpiControlLine(bare)), bare);
  // Each line breaks the form in its own way: missing fields, a first field that is no number, a
  // code without "0x", an unknown verdict, half a hex byte, a doubled space, digits that are not
  // hex.
  for (const char* damaged :
       {"", "1234", "1234 Corvane", "x Corvane 0x001B0000 accepted", "1234 Corvane 1B0000 accepted",
        "1234 Corvane 0x001B0000 maybe", "1234 Corvane 0x001B0000 accepted 0", "1234  Corvane 0x1 refused",
        "1234 Corvane 0xZZ refused"}) {
    EXPECT_FALSE(ParseSpiControlLine(damaged)) << '"' << damaged << '"';
  }
}

}  // namespace
}  // namespace devices::testing
