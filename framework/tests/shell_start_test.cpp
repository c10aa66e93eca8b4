// A program's start and end: its window, the start-up failures that end it, where "InitOK" comes,
// and the end of the message loop.
#include "framework/tests/shell_fixture.h"
#include "platform/kernel/section.h"
#include "platform/win/message_box.h"

namespace shell_testing {
namespace {

using ShellStartTest = ShellTest;

// StartShell runs the program on its own window thread, so each value read here was set by another
// thread, hence the atomic loads of the shared state.
TEST_F(ShellStartTest, TheWindowIsAFullScreenTopmostPopupOfItsClassTitledWithTheProgramsName) {
  StartShell();
  const auto info = win::QueryWindow(Window());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->className, u"VORNAWIN");
  EXPECT_EQ(info->title, u"Setting");
  EXPECT_EQ(info->exStyle, 0x40000008u);
  EXPECT_EQ(info->style, win::WS_POPUP);
  EXPECT_EQ((std::array{info->x, info->y, info->width, info->height}), (std::array{0, 0, 800, 480}));
  EXPECT_TRUE(info->shown);
  EXPECT_TRUE(info->topmost);
  EXPECT_EQ(win::ActiveWindow(), win::kNoWindow) << "active for the window thread, not this one";
  EXPECT_EQ(App().AppActive.load(), 1u) << "activated at the start";
  EXPECT_EQ((std::array{App().ScreenWidth.load(), App().ScreenHeight.load()}), (std::array{800, 480}));
  EXPECT_TRUE(win::PointerHidden());
  EXPECT_EQ(Saw().Copy().initApps, 1);
  EXPECT_EQ(App().ImgMapFileAddr.load(), 0x10000000u);
}

// The unit as it is before the program starts: the launcher has made nothing yet.
class ShellStartFailureTest : public ShellTest {
 public:
  // Replaces the fixture's SetUp without calling it, so nothing that SetUp would prepare exists
  // here. The event starts unset, and a successful wait resets it.
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    Saw().Reset();
    SetDebugOutSink(&hooks::KeepLine);
    initOk_ = kernel::CreateEvent(INIT_OK_EVENT_NAME, kernel::ResetMode::Auto, false);
  }
};

// One way for the start-up to fail: occupy runs before WinMain and takes a kernel name the program
// needs, and box is the exact text the program must then show.
struct FailureCase {
  const char* name;
  void (*occupy)();  // what stands in the way
  std::u16string_view box;
};

// The name already belongs to an object of another kind, so the program's own section of that name
// cannot be created.
void NameTakenByAnEvent() { kernel::CreateEvent(u"CommMapFile", kernel::ResetMode::Auto, false); }
// Creating the section still succeeds, because one of that name exists. With only 16 bytes behind
// it, the mapping is the step that fails, which gives the second box text and not the first.
void SectionTooSmall() { kernel::CreateSection(u"CommMapFile", 16); }
// The reverse of the first case: here a section holds the name the program wants for its event.
void EventNameTakenByASection() { kernel::CreateSection(u"Setting", 4096); }

const FailureCase kFailures[] = {
    {"CommMapFileCannotBeCreated", NameTakenByAnEvent, u"CreateFileMapping Failed!"},
    {"CommMapFileCannotBeMapped", SectionTooSmall, u"MapViewOfFile failed!"},
    {"ProgramEventCannotBeCreated", EventNameTakenByASection, u"Create IRCOM_EVENT failed!!"},
};

// WinMain gets a thread of its own because an open box blocks it. This thread meanwhile finds the
// box, compares its text, closes it and collects the exit code.
TEST_F(ShellStartFailureTest, EachFailureOfTheLinkShowsItsBoxAndTheProgramEndsWithZero) {
  for (const FailureCase& failure : kFailures) {
    SCOPED_TRACE(failure.name);
    kernel::ScopedTestUnit unit;  // a unit of its own for each failure
    ASSERT_TRUE(unit.ok());
    failure.occupy();
    UseProgramShell(program_);
    win::RegisterProgramResources(program_.Title);
    // -1 stands for "not returned yet". It has to differ from 0, the value WinMain returns after
    // the box is closed.
    std::atomic<int> result{-1};
    std::thread window([&] { result = WinMain(win::ProgramInstance(), 0, u"10000000", win::SW_SHOWNORMAL); });
    ASSERT_TRUE(PollUntil([] { return win::OpenMessageBoxes().size() == 1; }));
    const auto boxes = win::OpenMessageBoxes();
    EXPECT_EQ(boxes[0].text, failure.box);
    EXPECT_EQ(boxes[0].caption, u"") << "no caption";
    EXPECT_EQ(result.load(), -1) << "the program waits for the box to be closed";
    EXPECT_TRUE(win::CloseMessageBox(boxes[0].box));
    // The result is final only after the join, and ResetProgramShell may run only when no thread
    // is still inside WinMain.
    window.join();
    EXPECT_EQ(result.load(), 0);
    EXPECT_NE(kernel::WaitForObject(initOk_, 0), kernel::kWaitObject0) << "the start-up did not complete";
    ResetProgramShell();
  }
}

// Used as an InitApp hook, so that the program itself sets the event in the InitApp case. The
// other two cases have no hook and rely on the shell to set it.
void SetInitOkInInitApp() { SignalInitOk(); }

TEST_F(ShellStartTest, InitOkComesWhereTheProgramSetsIt) {
  struct Case {
    InitOkAt at;
    void (*initApp)();
  };
  for (const Case c : {Case{InitOkAt::InitApp, SetInitOkInInitApp}, Case{InitOkAt::FirstActivation, nullptr},
                       Case{InitOkAt::EndOfCommLink, nullptr}}) {
    SCOPED_TRACE(static_cast<int>(c.at));
    program_.InitOk = c.at;
    program_.Hooks.InitApp = c.initApp;
    StartShell();  // returns once "InitOK" is set
    // A wait of 0 does not block, it only asks whether a signal is pending. The first signal was
    // used up by the time StartShell returned, so success here would mean a second one.
    EXPECT_NE(kernel::WaitForObject(initOk_, 0), kernel::kWaitObject0) << "set once";
    // A later activation sets nothing more.
    win::PostMessageTo(Window(), win::WM_ACTIVATE, win::WA_INACTIVE, 0);
    win::PostMessageTo(Window(), win::WM_ACTIVATE, win::WA_ACTIVE, 0);
    // Posted messages are handled later, on the window thread. Without this wait the check below
    // could pass before the activation was seen.
    WaitForPostedMessages();
    EXPECT_NE(kernel::WaitForObject(initOk_, 0), kernel::kWaitObject0);
    StopShell();
    ResetProgramShell();
  }
}

// StopShell brings about the window's destruction, and the count of exactly 1 also rules out a
// second "APP exit" line.
TEST_F(ShellStartTest, TheWindowsDestructionEndsTheLoopWithExitCodeZeroAndAppExit) {
  StartShell();
  StopShell();
  EXPECT_EQ(exitCode_, 0);
  EXPECT_EQ(CountLines(Saw().Copy(), u"APP exit\r\n"), 1u);
  EXPECT_FALSE(win::WindowExists(App().MainWindow));
}

// Timer 7 ends the loop with its id as the exit code.
void QuitOnTimerSeven(std::uint32_t id) {
  if (id == 7) win::PostQuit(7);
  // Runs for id 7 as well, since nothing returns before it.
  hooks::OnTimerMessage(id);
}

TEST_F(ShellStartTest, TheLoopReturnsTheQuitMessagesExitCode) {
  program_.Hooks.OnTimerMessage = QuitOnTimerSeven;
  StartShell();
  win::PostMessageTo(Window(), win::WM_TIMER, 7, 0);
  // Joined directly and not through StopShell, because the quit message alone must end the loop.
  // exitCode_ is read after the join, when it can no longer change.
  window_.join();
  EXPECT_EQ(exitCode_, 7);
  EXPECT_EQ(CountLines(Saw().Copy(), u"APP exit\r\n"), 1u);
}

TEST_F(ShellStartTest, WithoutTheMicrocontrollerTheProgramStartsAndSaysWhyOnce) {
  StartShell();
  EXPECT_EQ(CountLines(Saw().Copy(), u"Error 233 opening device 'IRC1:' \r\n"), 1u);
  EXPECT_EQ(CommLink().Irc1, devices::kInvalidDevice);
  // No expectation follows: with an invalid device the call only has to return.
  WriteMcuCommand(std::array<std::uint8_t, 2>{0x08, 0xFF});  // lost silently
}

}  // namespace
}  // namespace shell_testing
