/*
 * Checks the text forms of control requests, replies and numbers against tables of good and bad
 * input. Requests are parsed and formatted again, and replies are formatted and parsed back, so
 * the two directions are held to one form. The number tests fix the limits on which the request
 * tests also rely.
 */
#include "sim/navi/control_protocol.h"

#include <gtest/gtest.h>

#include "sim/navi/numbers.h"

namespace sim::navi {
namespace {

// The formatted text differs where the parser normalises: 64M becomes 64 * 1048576 = 67108864, a
// small k works like K, hexadecimal turns decimal, and surrounding blanks and line ends are
// dropped.
TEST(ControlRequest, GoodRequestsReadAsTheyAreMeant) {
  struct Case {
    const char* text;
    const char* tag;
    const char* formatted;  // the request as the client sends it again
  } cases[] = {
      {"memory 4096", "", "memory 4096"},
      {"memory 64M", "", "memory 67108864"},
      {"memory 3k", "", "memory 3072"},
      {"memory 0", "", "memory 0"},
      {"memory 0x100000", "", "memory 1048576"},
      {"  hang \r\n", "", "hang"},
      {"exit 0", "", "exit 0"},
      {"exit 259", "", "exit 259"},
      {"exit 0xFFFFFFFF", "", "exit 4294967295"},
      {"#12.3 ping", "12.3", "#12.3 ping"},
      {"#t\texit 7", "t", "#t exit 7"},
  };
  for (const Case& c : cases) {
    std::string problem;
    const auto request = ParseControlRequest(c.text, &problem);
    ASSERT_TRUE(request) << c.text << ": " << problem;
    EXPECT_EQ(request->tag, c.tag) << c.text;
    EXPECT_EQ(FormatControlRequest(*request), c.formatted) << c.text;
  }
}

TEST(ControlRequest, DamagedRequestsAreRefusedWithAReason) {
  // Near misses of the good forms: a tag without a request, an empty tag, 2000000M above the limit
  // of 1048576M, 4294967296 one past 32 bits, and a command in capitals.
  for (const char* text : {"", "   ", "#", "#tag", "# hang", "jump", "memory", "memory 1 2", "memory -1",
                           "memory 12G", "memory 2000000M", "memory K", "hang now", "exit", "exit 4294967296",
                           "exit 0x", "exit seven", "ping 1", "MEMORY 1"}) {
    std::string problem;
    EXPECT_FALSE(ParseControlRequest(text, &problem)) << text;
    EXPECT_FALSE(problem.empty()) << text;
  }
  std::string problem;
  // The digits alone fill a message, so "memory " puts the request 7 bytes over.
  EXPECT_FALSE(ParseControlRequest("memory " + std::string(kControlMessageBytes, '1'), &problem)) << "too long";
}

TEST(ControlReply, FormatsAndReadsBack) {
  const ControlReply replies[] = {
      {"", true, ""}, {"", true, "4096"}, {"7.1", false, "cannot hold 5 bytes"}, {"x", true, ""}};
  for (const ControlReply& reply : replies) {
    const auto read = ParseControlReply(FormatControlReply(reply));
    ASSERT_TRUE(read) << FormatControlReply(reply);
    EXPECT_EQ(read->tag, reply.tag);
    EXPECT_EQ(read->ok, reply.ok);
    EXPECT_EQ(read->text, reply.text);
  }
  // "error" is the one good entry, an outcome without a text; "ok " with a blank but no text after
  // it is refused.
  for (const char* message : {"", "okay", "fine", "#", "#t", "#1 maybe", "ok ", "error"}) {
    const auto read = ParseControlReply(message);
    EXPECT_EQ(read.has_value(), std::string(message) == "error") << message;
  }
}

TEST(ControlReply, ALongTextIsCutToOneMessage) {
  const std::string text = FormatControlReply({"tag", false, std::string(500, 'x')});
  // Equality shows that the text is cut to fill the message exactly, not dropped.
  EXPECT_EQ(text.size(), kControlMessageBytes);
}

TEST(Numbers, LimitsAndForms) {
  EXPECT_EQ(ParseNumber("0", 0), 0u);
  EXPECT_EQ(ParseNumber("10", 10), 10u);
  EXPECT_FALSE(ParseNumber("11", 10));
  EXPECT_EQ(ParseNumber("0x1f", 100), 31u);
  EXPECT_EQ(ParseNumber("0XFF", 255), 255u);
  // The long row of nines does not fit 64 bits; it must be refused, not wrapped, even with the
  // largest limit.
  for (const char* bad : {"", "0x", "+1", "-1", "1 ", " 1", "1.5", "x1", "0x1g", "99999999999999999999999"}) {
    EXPECT_FALSE(ParseNumber(bad, ~0ull)) << bad;
  }
  EXPECT_EQ(ParseByteCount("1M"), 1u << 20);
  // 2^20 * 2^20 = 2^40 bytes is still accepted; one M more is not.
  EXPECT_EQ(ParseByteCount("1048576M"), 1ull << 40) << "the largest count";
  EXPECT_FALSE(ParseByteCount("1048577M"));
  EXPECT_FALSE(ParseByteCount("M"));
  EXPECT_FALSE(ParseByteCount("1MK"));
}

}  // namespace
}  // namespace sim::navi
