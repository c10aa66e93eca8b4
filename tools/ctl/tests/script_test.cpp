// A script of control verbs: each line goes to the running unit in turn, and the first that fails
// ends it with its line number.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/kernel/scoped_test_unit.h"
#include "sim/mcu/simulator.h"
#include "tools/ctl/verbs.h"

namespace {

class ScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    std::string problem;
    ASSERT_TRUE(simulator_.Start({}, &problem)) << problem;
  }

  // Runs `text` as a script; what the verbs printed goes to *printed.
  int RunScript(const std::string& text, std::string* printed, const std::string& folder = {}) {
    const std::string path = unit_.root() + "/script.txt";
    std::ofstream(path) << text;
    std::FILE* out = std::tmpfile();
    const int status = ctl::VerbScript(folder.empty() ? ctl::Args{path} : ctl::Args{path, folder}, out);
    std::rewind(out);
    printed->clear();
    for (int c; (c = std::fgetc(out)) != EOF;) printed->push_back(static_cast<char>(c));
    std::fclose(out);
    return status;
  }

  kernel::ScopedTestUnit unit_;
  sim::mcu::McuSimulator simulator_;
};

TEST_F(ScriptTest, EachLineReachesTheMicrocontrollerInTurn) {
  std::string printed;
  EXPECT_EQ(RunScript("# the radio, then a frame of its own\nmode 0x20\n\nwait 5\nframe A1 00 08  # upgrade\n",
                      &printed),
            0);
  EXPECT_EQ(printed, "held until the link starts\nheld until the link starts\n");
}

TEST_F(ScriptTest, TheFirstFailingLineEndsTheScript) {
  std::string printed;
  EXPECT_EQ(RunScript("mode 0x20\nwait soon\nmode 0x10\n", &printed), 2);
  EXPECT_EQ(printed, "held until the link starts\n") << "nothing after line 2";
  EXPECT_EQ(RunScript("script other.txt\n", &printed), 2) << "a script runs no script";
}

TEST_F(ScriptTest, TheFolderAfterTheFileStandsForDollarOne) {
  // The simulator's switch verb answers with the name it was given.
  std::string printed;
  EXPECT_EQ(RunScript("set $1 on\nset $1-x off\n", &printed, "delay-pages"), 1) << "the second name is no switch";
  EXPECT_EQ(printed, "delay-pages on\n");
}

}  // namespace
