// The launcher's window thread: its loop takes the messages, runs a requested navigation start on
// that thread, and ends with its window.
#include <atomic>

#include "corvane/launcher_shell.h"
#include "corvane/tests/unit_fixture.h"
#include "framework/app_state.h"
#include "framework/win_main.h"
#include "platform/kernel/thread.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace corvane_testing {
namespace {

std::atomic<std::uint32_t> routineThread{0};

// The navigation start stands in as a routine that notes its thread and closes the launcher's window.
void NoteThreadAndCloseTheWindow() {
  routineThread = kernel::CurrentThreadId();
  win::DestroyWindowAndChildren(App().MainWindow);
}

class LauncherLoopTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    ResetAppState();
    UseProgramShell(Corvane::LAUNCHER_SHELL);
    Corvane::SetNaviStartRoutine(NoteThreadAndCloseTheWindow);
  }
  void TearDown() override {
    Corvane::SetNaviStartRoutine(nullptr);
    ResetAppState();
    UnitTest::TearDown();
  }
};

TEST_F(LauncherLoopTest, ANavigationStartRunsOnTheWindowThreadAndTheLoopEndsWithTheWindow) {
  std::promise<std::uint32_t> windowThread;
  int result = -1;
  Call loop([&] {
    RegisterAppClass(win::ProgramInstance(), u"VORNAWIN");
    win::WindowSpec shape;
    shape.exStyle = Corvane::LAUNCHER_WINDOW_EX_STYLE;
    shape.className = u"VORNAWIN";
    shape.title = Corvane::LAUNCHER_TITLE;
    shape.style = win::WS_POPUP | win::WS_VISIBLE;
    shape.width = 800;
    shape.height = 480;
    App().MainWindow = win::CreateWindowFor(shape);
    win::ActivateWindow(App().MainWindow);
    windowThread.set_value(kernel::CurrentThreadId());
    result = Corvane::RunLauncherLoop();
  });
  const std::uint32_t loopThread = windowThread.get_future().get();
  ASSERT_NE(App().MainWindow.load(), win::kNoWindow);
  EXPECT_TRUE(AwaitLogLine("UI Main LOOP")) << "written while the launcher's window is active";

  Corvane::RequestNaviStart();
  ASSERT_TRUE(loop.Returned()) << "the loop ends once its window is gone";
  EXPECT_EQ(routineThread.load(), loopThread);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Launcher().State.NaviStartRequested.load(), 0u);
  EXPECT_EQ(LogLinesEndingWith("APP exit").size(), 1u);
}

}  // namespace
}  // namespace corvane_testing
