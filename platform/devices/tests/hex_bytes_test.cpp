/*
 * Pins down the text forms of bytes and numbers: the exact output of the formatters, and what the
 * parsers accept or refuse. A refusal is an empty optional, which differs from the empty byte list
 * that blank text gives.
 */
#include "platform/devices/hex_bytes.h"

#include <gtest/gtest.h>

namespace devices {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(HexBytesTest, BytesAreWrittenAsUpperCasePairsWithBlanks) {
  EXPECT_EQ(FormatHexBytes(Bytes{0x34, 0x01}), "34 01");
  EXPECT_EQ(FormatHexBytes(Bytes{0xF3, 0x00, 0xab}), "F3 00 AB");
  EXPECT_EQ(FormatHexBytes(Bytes{}), "");
  EXPECT_EQ(FormatHexWord(0x80000001), "0x80000001");
  // Padded to eight digits, whatever the value.
  EXPECT_EQ(FormatHexWord(0x1B0000), "0x001B0000");
}

// Blanks and tabs may stand between pairs but not inside one, so "3 4" is refused; a line break
// does not count as a blank.
TEST(HexBytesTest, PairsOfDigitsReadWithOrWithoutBlanksAndNothingElse) {
  struct Case {
    const char* text;
    std::optional<Bytes> bytes;
  } cases[] = {
      {"34 01", Bytes{0x34, 0x01}},
      {"3401", Bytes{0x34, 0x01}},
      {"  fe\t12 ", Bytes{0xFE, 0x12}},
      {"aBcD 00", Bytes{0xAB, 0xCD, 0x00}},
      {"", Bytes{}},
      {"   ", Bytes{}},
      {"341", std::nullopt},
      {"3 4", std::nullopt},
      {"0x34", std::nullopt},
      {"34,01", std::nullopt},
      {"GG", std::nullopt},
      {"34\n01", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHexBytes(c.text), c.bytes) << '"' << c.text << '"';
}

// The base counts just for text without a prefix: "20" in base 16 is 32, and "0x59" is 89 even in
// base 10. A value past 32 bits, such as 0x100000000, is refused and not cut to 0.
TEST(HexBytesTest, NumbersReadInTheirBaseOrInHexAfterAPrefix) {
  struct Case {
    const char* text;
    int base;
    std::optional<std::uint32_t> value;
  } cases[] = {
      {"89", 10, 89},
      {"0x59", 10, 0x59},
      {"0X59", 10, 0x59},
      {"20", 16, 0x20},
      {"0x20", 16, 0x20},
      {"0xFFFFFFFF", 10, 0xFFFFFFFF},
      {"0x100000000", 10, std::nullopt},
      {"", 10, std::nullopt},
      {"0x", 16, std::nullopt},
      {"-1", 10, std::nullopt},
      {"+1", 10, std::nullopt},
      {"1 ", 10, std::nullopt},
      {"1f", 10, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.text, c.base), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace devices
