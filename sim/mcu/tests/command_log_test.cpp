/*
 * Checks the text form of a logged command and the log that keeps the commands. A record is
 * formatted to a line and parsed back to the same time, sender and bytes, while a line that
 * departs from that form is refused. The log itself is filled past its limit to show that memory
 * keeps the newest commands while the count goes on over all received.
 */
#include "sim/mcu/command_log.h"

#include <gtest/gtest.h>

namespace sim::mcu {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(CommandLogTest, ALineIsTheTimeTheSenderAndTheBytesAndReadsBack) {
  const CommandRecord record{1234, "Setting", 0, {0x34, 0x01}};
  EXPECT_EQ(FormatCommandLine(record), "1234 Setting 34 01");
  const auto read = ParseCommandLine("1234 Setting 34 01");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->milliseconds, 1234u);
  EXPECT_EQ(read->sender, "Setting");
  EXPECT_EQ(read->bytes, record.bytes);
  // 131 bytes is the size of a whole block reply: 0xA1, two bytes of block number and 128 of data.
  const CommandRecord block{0, "Tuner", 0, Bytes(131, 0xA1)};
  EXPECT_EQ(ParseCommandLine(FormatCommandLine(block)).value().bytes, block.bytes);
}

TEST(CommandLogTest, LinesThatAreNotTheLogsDoNotRead) {
  for (const char* line : {"", "1234", "1234 Setting", "1234 Setting ", "Setting 34 01", "12x4 Setting 34 01",
                           "1234  Setting 34 01", "1234 Setting 3", "1234 Setting 34 0G", "-5 Setting 34"}) {
    EXPECT_FALSE(ParseCommandLine(line)) << '"' << line << '"';
  }
}

TEST(CommandLogTest, TheFileHoldsEveryCommandAndMemoryTheNewest) {
  CommandLog log;
  EXPECT_FALSE(log.Open("/nonexistent-folder/mcu-commands.log")) << "then in memory only";
  for (std::size_t i = 0; i < CommandLog::kMaxKept + 2; ++i) {
    // The time is the loop's index, which tells the records apart; the byte wraps after 255 and
    // could not.
    log.Add({i, "Setting", 1, {static_cast<std::uint8_t>(i)}});
  }
  const std::vector<CommandRecord> kept = log.All();
  ASSERT_EQ(kept.size(), CommandLog::kMaxKept);
  EXPECT_EQ(kept.front().milliseconds, 2u) << "the oldest two gave way";
  // The wait compares with the number received, not the number kept, so dropping old records never
  // makes a waiting caller miss its count.
  EXPECT_TRUE(log.WaitForCount(CommandLog::kMaxKept + 2, 0)) << "all were received";
  EXPECT_FALSE(log.WaitForCount(CommandLog::kMaxKept + 3, 0));
}

}  // namespace
}  // namespace sim::mcu
