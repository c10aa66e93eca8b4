/*
 * Runs one navigation start from request to result. RunNaviStart puts navigation in front and
 * calls NaviAppRun, which creates the process, hands it to the kept slot, records the other new
 * processes and polls for a window. The outcome goes into State.NaviRunning, and either the
 * started flag is saved or the microcontroller is told. NaviStartRequested stays set throughout,
 * which holds off both ApplyNavigationRule and WatchNaviProcess.
 */
#include "corvane/navi/navi_start.h"

#include <string>

#include "corvane/app_windows.h"
#include "corvane/front_program.h"
#include "corvane/launcher_devices.h"
#include "corvane/launcher_shared.h"
#include "corvane/launcher_shell.h"
#include "corvane/master_flags.h"
#include "corvane/navi/navi_front.h"
#include "corvane/navi/navi_processes.h"
#include "corvane/system_config.h"
#include "framework/debug_out.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/display_driver.h"
#include "platform/win/window.h"

namespace {

// [08 10]: the navigation program is not available.
constexpr std::uint8_t MCU_CMD_NAVI_NOT_AVAILABLE[] = {0x08, 0x10};

// The path at +12 up to its terminating zero.
std::u16string_view NaviPathOf(const SystemConfig& config) {
  // The view points into the configuration without copying it. If no zero is found, find returns
  // npos and substr yields all NAVI_PATH_UNITS units.
  const std::u16string_view units(config.NaviPath, NAVI_PATH_UNITS);
  return units.substr(0, units.find(u'\0'));
}

bool ProcessHasEnded(kernel::Handle process) { return kernel::WaitForObject(process, 0) == kernel::kWaitObject0; }

// Searches the top-level windows every 10 ms until the process's window is there, the bounds pass
// or the process ended.
win::Hwnd AwaitNaviWindow(const kernel::ProcessInfo& started) {
  const std::uint32_t begin = kernel::TickCount();
  for (std::uint32_t round = 0; round < NAVI_WINDOW_SEARCH_ROUNDS; ++round) {
    NaviWindowSearch search{.ProcessId = started.processId};
    win::ForEachTopLevelWindow([&search](win::Hwnd window) { return FindNaviWindowProc(window, &search) != 0; });
    if (search.Found != win::kNoWindow) return search.Found;
    // Checked after the search, so a program that ended without a window stops the wait at once
    // instead of using up the 10 s.
    if (ProcessHasEnded(started.process)) break;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 0x20, or 32 ms.
    if (kernel::TickCount() - begin >= NAVI_WINDOW_SEARCH_LIMIT_MS) break;
    kernel::Sleep(NAVI_WINDOW_SEARCH_PAUSE_MS);
  }
  return win::kNoWindow;
}

}  // namespace

int FindNaviWindowProc(win::Hwnd window, NaviWindowSearch* search) {
  std::uint32_t owner = 0;
  win::WindowThreadProcessId(window, &owner);
  if (owner != search->ProcessId) return 1;
  // Climbs until a window has no parent: from a child C of B, itself a child of A, the search ends
  // with A.
  for (win::Hwnd parent = win::WindowParent(window); parent != win::kNoWindow; parent = win::WindowParent(window)) {
    window = parent;
  }
  search->Found = window;
  return 0;
}

int NaviAppRun(std::u16string_view path) {
  kernel::StartOptions options;
  options.suspended = true;
  kernel::ProcessInfo started;
  if (!kernel::StartProcess(path, u"", options, &started)) {
    DebugOut(u"[Corvane] NaviAppRun--CreateProcess fail!!!\r\n");
    return 0;
  }
  if (kernel::ResumeThread(started.thread) == kernel::kResumeFailed) {
    // Nothing has been kept yet, so this path must end the still suspended process and close both
    // handles itself.
    kernel::TerminateProcess(started.process, 1);
    kernel::CloseHandle(started.process);
    kernel::CloseHandle(started.thread);
    DebugOut(u"[Corvane] NaviAppRun--ResumeThread fail!!!\r\n");
    return 0;
  }
  // Comes before the recording, which leaves out the navigation process by the id stored here.
  KeepNaviProcess(started);
  RecordNaviStartProcesses();

  const win::Hwnd window = AwaitNaviWindow(started);
  if (window == win::kNoWindow) {
    // The order matters: ending the process needs the slot's handle, which ForgetNaviProcess
    // closes.
    KillNaviProcesses();
    ForgetNaviProcess();
    return 0;
  }
  SetShowHardwareWin(0, 0);
  SetShowHardwareWin(1, 1);
  // Stored before the call below, which takes the window from State.NaviWindow.
  Launcher().State.NaviWindow = window;
  // A switch during the search took another program to the front: the window stays behind it.
  if (ReadFrontPrograms().Current == PROGRAM_NAVIGATION) ShowNaviWindowInFront(false);
  return 1;
}

void RunNaviStart() {
  LauncherShared& shared = Launcher();
  SetAppNotTopmost(ReadFrontPrograms().Current);
  int running = 0;
  if (MasterFlag(SYSFLAG_NAVI_PATH_VALID)) {
    // Made the current program before the start, so that NaviAppRun can tell from a changed one
    // that a switch happened during the search.
    BringProgramToFront(PROGRAM_NAVIGATION);
    running = NaviAppRun(NaviPathOf(shared.MasterConfig));
    if (!running) ReplaceCurrentProgram(PROGRAM_NAVIGATION, PROGRAM_NONE);
  } else {
    SetCurrentProgram(PROGRAM_NONE);
  }
  shared.State.NaviRunning = running;
  if (running) {
    SetMasterFlag(SYSFLAG_NAVI_STARTED, true);
    SaveSystemConfig();
  } else {
    SendMcuCommand(MCU_CMD_NAVI_NOT_AVAILABLE);
  }
  // Cleared last, so that frames see the request until the result is stored and saved.
  shared.State.NaviStartRequested = 0;
}

void UseNaviStart() { Corvane::SetNaviStartRoutine(&RunNaviStart); }
