// Demo's shell run in the test's process as the unit runs it (its window thread, its receive
// thread): buttons 1 and 2 of the menu write their command and end the program, its picture data
// closed.
#include "demo/demo_shell.h"
#include "demo/tests/demo_fixture.h"
#include "framework/tests/shell_fixture.h"
#include "platform/devices/device.h"
#include "platform/win/input.h"
#include "sim/mcu/simulator.h"
#include "sim/unit/layout.h"

namespace demo_testing {
namespace {

using shell_testing::Saw;
using shell_testing::Seen;

class DemoLeaveTest : public shell_testing::ShellTest {
 public:
  void SetUp() override {
    ShellTest::SetUp();
    demo::ResetDemoState();
    std::string error;
    const unitsim::LayoutOptions layout{.root = unit_.root(), .buildDir = BuildDir(), .linked = true};
    ASSERT_TRUE(unitsim::LayOutUnitRoot(layout, &error)) << error;
    std::string problem;
    ASSERT_TRUE(simulator_.Start({}, &problem)) << problem;
    program_ = demo::DEMO_SHELL;
    program_.Hooks.OnTimerMessage = shell_testing::hooks::OnTimerMessage;  // the fence of WaitForPostedMessages
  }
  void TearDown() override {
    ShellTest::TearDown();
    if (CommLink().Irc1 != devices::kInvalidDevice) devices::CloseDevice(CommLink().Irc1);
    ResetCommLink();
    simulator_.Stop();
    demo::ResetDemoState();
  }

  // A tap on the touch screen, as the viewer makes it: it reaches the window under the point.
  static void Tap(int x, int y) {
    ASSERT_NE(win::PenPress(x, y), win::kNoWindow);
    ASSERT_NE(win::PenRelease(x, y), win::kNoWindow);
  }

  sim::mcu::McuSimulator simulator_;
};

struct LeaveCase {
  int button;
  Bytes command;
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << "button " << c.button; }

class DemoLeaveButtonTest : public DemoLeaveTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(DemoLeaveButtonTest, WritesItsCommandAndEndsTheProgram) {
  const LeaveCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartShell());
  ASSERT_NE(demo::Objects().DataFile, nullptr);
  ASSERT_NO_FATAL_FAILURE(Tap(700, 50));  // opens the menu
  const SkinFlag& flag = demo::Skin().Flags[static_cast<std::size_t>(c.button - 1)];
  ASSERT_NO_FATAL_FAILURE(Tap(flag.x + 3, flag.y + 28));
  ASSERT_TRUE(Saw().WaitFor([](const Seen& s) { return CountLines(s, u"APP exit") > 0; })) << "the program did not end";
  window_.join();
  EXPECT_EQ(exitCode_, 0);
  EXPECT_EQ(demo::Objects().DataFile, nullptr) << "the data file was closed";
  ASSERT_TRUE(simulator_.WaitForCommands(2, shell_testing::kMustHappenMs));
  const auto commands = simulator_.Commands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].bytes, (Bytes{0x08, 0xFF}));
  EXPECT_EQ(commands[1].bytes, c.command);
}

INSTANTIATE_TEST_SUITE_P(Menu, DemoLeaveButtonTest,
                         ::testing::Values(LeaveCase{1, {0x08, 0x16}}, LeaveCase{2, {0x08, 0x15}}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) {
                           return "Button" + std::to_string(info.param.button);
                         });

}  // namespace
}  // namespace demo_testing
