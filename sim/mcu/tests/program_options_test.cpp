/*
 * Checks how the simulator's command line turns into its options. Each table row passes an
 * argument list to ParseProgramOptions, which returns either the options or nothing, with the
 * reason in `problem`. The first test covers the accepted spellings, the second the refused ones.
 */
#include "sim/mcu/program_options.h"

#include <gtest/gtest.h>

namespace sim::mcu {
namespace {

TEST(ProgramOptionsTest, TheBootRecordsByteZeroIsChosenOnceOrLeftToTheLength) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::uint8_t> byte0;
  } cases[] = {
      {{}, std::nullopt},        {{"--upgrade"}, 0x5A},        {{"--boot-byte", "0x59"}, 0x59},
      {{"--boot-byte=89"}, 89},  {{"--boot-byte=0"}, 0},       {{"--boot-byte", "255"}, 255},
      {{"  --upgrade  "}, 0x5A}, {{"--boot-byte 0x5a"}, 0x5A},  // the boot passes a peer's options in one argument
  };
  // The value may be decimal or hexadecimal and may follow "=" or a space, so 89 and 0x59 give the
  // same byte. With no option byte 0 stays unset, which differs from an explicit 0.
  for (const Case& c : cases) {
    std::string problem;
    const auto options = ParseProgramOptions(c.arguments, &problem);
    ASSERT_TRUE(options) << problem;
    EXPECT_EQ(options->simulator.bootByte0, c.byte0);
    EXPECT_TRUE(options->simulator.clockRuns) << "the program's clock runs, a frame a second";
    EXPECT_FALSE(options->help);
  }
  std::string problem;
  const std::vector<std::string> help = {"--help"};
  EXPECT_TRUE(ParseProgramOptions(help, &problem).value().help);
}

TEST(ProgramOptionsTest, BadOptionsAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> arguments;
    const char* reason;
  } cases[] = {
      {{"--fast"}, "unknown option \"--fast\""},
      {{"upgrade"}, "unknown option"},
      {{"--boot-byte"}, "--boot-byte needs a value"},
      {{"--boot-byte=256"}, "\"256\" is not a byte"},
      {{"--boot-byte=-1"}, "is not a byte"},
      {{"--boot-byte=0x"}, "is not a byte"},
      {{"--boot-byte", "five"}, "is not a byte"},
      {{"--upgrade", "--boot-byte", "3"}, "give the boot record's byte 0 once"},
      {{"--upgrade --upgrade"}, "once"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(ParseProgramOptions(c.arguments, &problem)) << c.reason;
    // A row may quote just part of the message. "--upgrade --upgrade" is one argument, yet it is
    // split and refused as a second choice of byte 0.
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
  }
}

}  // namespace
}  // namespace sim::mcu
