#include "corvane/launcher_shell.h"

#include <atomic>

#include "corvane/corvane_dlg.h"
#include "corvane/launcher_event_thread.h"
#include "corvane/launcher_shared.h"
#include "framework/app_state.h"
#include "framework/debug_out.h"
#include "framework/win_main.h"
#include "platform/kernel/handle.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace Corvane {

const ProgramShell LAUNCHER_SHELL = {
    .Title = LAUNCHER_TITLE,
    .Index = PROGRAM_NONE,
    .ModeCodes = {},
    .ReceivePriority = 3,
    .ConfigCopyBytes = SYSTEM_CONFIG_BYTES,
    .HasRedrawThread = false,
    .Pacing = RedrawPacing::None,
    .ForeignModeCodeLine = {},
    .Card = CardScan::None,
    .InitOk = InitOkAt::InitApp,
    .TakesAppCommands = false,
    .HidesUnderDrawingMutex = false,
    .Hooks = {},
};

namespace {

std::atomic<void (*)()> naviStartRoutine{nullptr};

}  // namespace

int InitInstance(win::Instance instance, int showCommand) {
  // One launcher only; its window stays hidden.
  const win::Hwnd window = CreateAppWindow(instance, showCommand, LAUNCHER_WINDOW_EX_STYLE, true);
  if (window == win::kNoWindow) return 0;
  win::ShowWindowAs(window, win::SW_HIDE);
  return CCorvaneDlg::OnInitDialog();
}

int RunLauncherLoop() {
  for (;;) {
    int exitCode = 0;
    if (DispatchWaitingMessages(&exitCode)) return exitCode;
    if (App().AppActive != 0) DebugOut(u"UI Main LOOP \r\n");
    // The request stays set while the start runs, so that a 0xFE frame meanwhile asks for no
    // second start; the start ends it.
    if (Launcher().State.NaviStartRequested != 0) {
      if (void (*routine)() = naviStartRoutine.load()) routine();
      Launcher().State.NaviStartRequested = 0;
    }
    // Nothing to do until the next message: a request comes as one (RequestNaviStart).
    win::WaitForMessage(kernel::kInfinite);
  }
}

void SetNaviStartRoutine(void (*routine)()) { naviStartRoutine.store(routine); }

void RequestNaviStart() {
  Launcher().State.NaviStartRequested = 1;
  win::PostMessageTo(App().MainWindow, win::WM_NULL, 0, 0);
}

int WinMain(win::Instance instance, win::Instance, std::u16string_view, int showCommand) {
  if (!InitInstance(instance, showCommand)) return 0;
  return RunLauncherLoop();
}

int StartCorvane() {
  UseProgramShell(LAUNCHER_SHELL);
  win::RegisterProgramResources(LAUNCHER_TITLE);
  const int result = WinMain(win::ProgramInstance(), 0, u"", win::SW_SHOWNORMAL);
  StopLauncherEventThread();
  return result;
}

}  // namespace Corvane
