/*
 * Checks how debug output becomes lines of the unit's log: first the formatting of one line by
 * itself, then what this process, its threads and child processes write to the log file. The log
 * tests let every writer finish, by awaiting the children's exit and joining the threads, before
 * LogLines reads the file back.
 */
#include <fstream>
#include <map>
#include <regex>
#include <thread>
#include <vector>

#include "platform/kernel/debug_log.h"
#include "platform/kernel/tests/unit_fixture.h"

namespace kernel::testing {
namespace {

std::vector<std::string> LogLines(const std::string& root) {
  std::ifstream log(root + "/unit.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

// The whole run of \r and \n at the end goes, so "two\r\n\r\n" becomes "7 Tuner: two", while line
// breaks at the start stay. A text that is only a line end still gives the prefix.
TEST(DebugLineTest, OnlyTheTrailingLineEndIsRemoved) {
  struct Case {
    std::string_view text;
    std::string_view line;
  } cases[] = {
      {"APP exit\r\n", "7 Tuner: APP exit"},
      {"no end", "7 Tuner: no end"},
      {"\n[CallDecompress] LoadLibrary FAILED!\n", "7 Tuner: \n[CallDecompress] LoadLibrary FAILED!"},
      {"\r [CORVANE] closed 0\r\n", "7 Tuner: \r [CORVANE] closed 0"},
      {"two\r\n\r\n", "7 Tuner: two"},
      {"\r\n", "7 Tuner: "},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDebugLine(7, "Tuner", c.text), c.line);
}

using DebugLogTest = UnitTest;

TEST_F(DebugLogTest, ProgramLinesAreUtf8WithTheProgramName) {
  SetProgramName("Corvane");
  DebugOutput(u"CCorvaneDlg::AppLoading --CreateProcess fail!!!\r\n");
  DebugOutput(u"Gr\u00f6\u00dfe \u4e2d\u6587\r\n");
  // The %x has to come out as written: the text is not taken as a format.
  DebugPrint("narrow %x\n");
  // Awaited before the log is read, so the child's line is there and comes last, as `expected` has
  // it.
  EXPECT_EQ(AwaitExit(StartChild("log,from the child", "Tuner.exe")), 0u);
  const std::vector<std::string> lines = LogLines(root());
  // Stops the test on a wrong count, since the loop below indexes `expected` by the number of
  // lines read.
  ASSERT_EQ(lines.size(), 4u);
  const std::regex stamp("^[0-9]+ (.*)$");
  const char* expected[] = {"Corvane: CCorvaneDlg::AppLoading --CreateProcess fail!!!",
                            "Corvane: Gr\xc3\xb6\xc3\x9f" "e \xe4\xb8\xad\xe6\x96\x87", "Corvane: narrow %x",
                            "Tuner: from the child"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[i], match, stamp)) << lines[i];
    EXPECT_EQ(match[1], expected[i]);
  }
}

// Three processes and three threads of this one write 300 lines each at the same time, which makes
// 1800 lines.
TEST_F(DebugLogTest, LinesOfManyProcessesAndThreadsNeverInterleave) {
  constexpr int kLines = 300;
  std::vector<ProcessInfo> children;
  for (const char* image : {"Setting.exe", "Tuner.exe", "Movix.exe"}) {
    children.push_back(StartChild("log-many," + std::to_string(kLines) + "," + image, image));
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) DebugPrint("line " + std::to_string(i) + " of thread" + std::to_string(t) + "\r\n");
    });
  }
  for (std::thread& t : threads) t.join();
  for (const ProcessInfo& child : children) EXPECT_EQ(AwaitExit(child), 0u);

  const std::regex shape("^[0-9]+ ([A-Za-z_]+): line ([0-9]+) of ([A-Za-z0-9.]+)$");
  std::map<std::string, int> next;  // each writer's lines arrive whole and in order
  const std::vector<std::string> lines = LogLines(root());
  EXPECT_EQ(lines.size(), 6u * kLines);
  for (const std::string& line : lines) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, shape)) << line;
    // A new writer's entry starts at 0, so its first line must be number 0 and each later one the
    // next number. A lost, doubled or reordered line breaks the run.
    int& expected = next[match[3]];
    EXPECT_EQ(std::stoi(match[2]), expected) << line;
    ++expected;
  }
}

}  // namespace
}  // namespace kernel::testing
