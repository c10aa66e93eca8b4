/*
 * Feeds argument lists to ParseProgramOptions and checks either the options that come out or the
 * refusal. Lists expected to parse go through Parsed, which reports the parser's own reason when
 * they do not; the refused ones call the parser directly to look at that reason. Nothing is
 * started here, so what the options do at run time is not covered.
 */
#include "sim/navi/program_options.h"

#include <gtest/gtest.h>

namespace sim::navi {
namespace {

// A refusal marks the test as failed but does not stop it: the caller goes on with default
// options, so its later checks can fail as well.
ProgramOptions Parsed(std::vector<std::string> arguments) {
  std::string problem;
  const auto options = ParseProgramOptions(arguments, &problem);
  EXPECT_TRUE(options) << problem;
  return options.value_or(ProgramOptions{});
}

TEST(ProgramOptions, NoneMakesTheWindowAtOnceAndSchedulesNothing) {
  const ProgramOptions options = Parsed({});
  EXPECT_TRUE(options.window.makeWindow);
  EXPECT_EQ(options.window.delayMs, 0u);
  EXPECT_EQ(options.memoryBytes, 0u);
  EXPECT_TRUE(options.scheduled.empty());
  EXPECT_FALSE(options.help);
}

TEST(ProgramOptions, OneArgumentMayCarryThemAll) {
  // As the unit passes a program one argument.
  const ProgramOptions options = Parsed({"--window-delay 250 --use-memory 8M  --hang-after 900 --exit-after 1000 259"});
  EXPECT_TRUE(options.window.makeWindow);
  EXPECT_EQ(options.window.delayMs, 250u);
  // M counts in units of 2^20, so 8M is 8,388,608 bytes.
  EXPECT_EQ(options.memoryBytes, 8u << 20);
  // Asserted, not expected: the lines below index the list.
  ASSERT_EQ(options.scheduled.size(), 2u);
  EXPECT_EQ(options.scheduled[0].afterMs, 900u);
  EXPECT_TRUE(std::holds_alternative<HangRequest>(options.scheduled[0].request));
  EXPECT_EQ(options.scheduled[1].afterMs, 1000u);
  ASSERT_TRUE(std::holds_alternative<ExitRequest>(options.scheduled[1].request));
  EXPECT_EQ(std::get<ExitRequest>(options.scheduled[1].request).code, 259u);
}

TEST(ProgramOptions, SeparateArgumentsReadAlike) {
  // Zero is a valid time, and the code may be hexadecimal up to the full 32 bits. One more,
  // 4294967296, is refused in the test below.
  const ProgramOptions options = Parsed({"--no-window", "--exit-after", "0", "0xFFFFFFFF"});
  EXPECT_FALSE(options.window.makeWindow);
  ASSERT_EQ(options.scheduled.size(), 1u);
  EXPECT_EQ(options.scheduled[0].afterMs, 0u);
  EXPECT_EQ(std::get<ExitRequest>(options.scheduled[0].request).code, 0xFFFFFFFFu);
  EXPECT_TRUE(Parsed({"-h"}).help);
}

TEST(ProgramOptions, BadCommandLinesAreRefusedWithAReason) {
  const std::vector<std::vector<std::string>> bad = {
      {"--fast"},
      {"--window-delay"},
      {"--window-delay", "soon"},
      {"--window-delay", "4294967295"},  // would be "never": that is --no-window
      {"--window-delay 10 --no-window"},
      {"--use-memory"},
      {"--use-memory", "lots"},
      {"--exit-after", "10"},
      {"--exit-after", "10", "-1"},
      {"--exit-after", "10", "4294967296"},
      {"--hang-after"},
      {"--hang-after", "1s"},
      {"window-delay", "10"},
  };
  for (const auto& arguments : bad) {
    std::string problem;
    // The first word names the failing row, so no row may be empty.
    EXPECT_FALSE(ParseProgramOptions(arguments, &problem)) << arguments[0];
    EXPECT_FALSE(problem.empty()) << arguments[0];
  }
}

}  // namespace
}  // namespace sim::navi
