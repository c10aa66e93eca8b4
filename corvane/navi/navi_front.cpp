/*
 * Trades places between the navigation window and the suite's programs as ModeCodes arrive, and
 * tells the navigation program which way it goes. PreSwitchWindows judges the change by
 * PreviousModeCode, while PostNaviNotices keeps its own LastScreenCode, in which 0x13, 0x15 and
 * 0x17 are never stored. ApplyNavigationRule either asks for a start or raises the running program
 * through ShowNaviWindowInFront, which needs the window kept in State.NaviWindow.
 */
#include "corvane/navi/navi_front.h"

#include "corvane/app_windows.h"
#include "corvane/front_program.h"
#include "corvane/launcher_shared.h"
#include "corvane/launcher_shell.h"
#include "corvane/mailboxes.h"
#include "corvane/mode_dispatch.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/event.h"
#include "platform/pixbase/display_driver.h"
#include "platform/win/message_queue.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"

namespace {

constexpr std::uint32_t NAVI_NOTICE_SLEEP_MS = 1;
constexpr std::uint32_t NAVI_FRONT_SLEEP_MS = 100;

// ModeCodes that change no screen: they neither hide anything nor leave the navigation screen.
bool IsNonScreenCode(ModeCode code) { return code == 0x13 || code == 0x15 || code == 0x17; }

void PostNaviNotice(const char16_t* message, kernel::Handle event) {
  win::PostMessageTo(win::kBroadcast, win::RegisterMessageName(message), 0, 0);
  kernel::SetEvent(event);
  kernel::Sleep(NAVI_NOTICE_SLEEP_MS);
}

// The program a ModeCode brings to the front when the navigation screen is left (0x5A counts as
// Tuner's, 0x19 and 0xFE have none).
ProgramIndex ProgramOfScreenCode(ModeCode code) {
  if (code == 0x5A) return PROGRAM_TUNER;
  return RouteOfModeCode(code).SwitchTo;
}

}  // namespace

void ShowNaviWindowInFront(bool coverScreen) {
  const win::Hwnd window = Launcher().State.NaviWindow;
  // Until a start has stored the window there is nothing to raise, so a first 0xFE in
  // PreSwitchWindows just hides the program in front.
  if (window == win::kNoWindow) return;
  win::MakeForegroundWindow(window | 1u);
  if (coverScreen) {
    win::PlaceWindow(window, win::HWND_TOPMOST, 0, 0, win::SystemMetric(win::SM_CXSCREEN),
                     win::SystemMetric(win::SM_CYSCREEN), win::SWP_SHOWWINDOW);
  } else {
    // SWP_NOMOVE and SWP_NOSIZE make the zeros ignored, so the window keeps its place and size.
    win::PlaceWindow(window, win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  }
  win::ShowWindowAs(window, win::SW_SHOW);
  win::EnableWindowInput(window, true);
}

void PreSwitchWindows(ModeCode code) {
  const std::uint32_t previous = Launcher().State.PreviousModeCode;
  if (code == previous || code == 0x13 || code == 0x15) return;
  const ProgramIndex program = ProgramOfScreenCode(code);
  if (program != PROGRAM_NONE && previous == MODE_NAVIGATION) {
    BringAppToFront(program);
  } else if (code == MODE_NAVIGATION) {
    SendHideToApp(ReadFrontPrograms().Current);
    ShowNaviWindowInFront(true);
  }
}

void PostNaviNotices(ModeCode code) {
  LauncherShared& shared = Launcher();
  if (code == MODE_NAVIGATION) {
    PostNaviNotice(NAVI_PREPARE_FOREGROUND_MESSAGE, shared.Objects.NaviPrepareForeground);
  } else if (!IsNonScreenCode(code) && shared.State.LastScreenCode == MODE_NAVIGATION) {
    PostNaviNotice(NAVI_PREPARE_BACKGROUND_MESSAGE, shared.Objects.NaviPrepareBackground);
  }
  // Must follow the test above, which needs the earlier screen. For 0xFE, 0x13, 0x20, 0x20 the
  // 0x13 leaves 0xFE stored, the first 0x20 sends BACKGROUND and the second finds 0x20 and sends
  // nothing.
  if (!IsNonScreenCode(code)) shared.State.LastScreenCode = code;
}

void ApplyNavigationRule() {
  LauncherState& state = Launcher().State;
  if (state.NaviStartRequested != 0 || ReadFrontPrograms().Current == PROGRAM_NAVIGATION) return;
  if (state.m_dwCurNaviProcessId == 0) {
    Corvane::RequestNaviStart();
    return;
  }
  // Reads the program in front before the next call puts navigation in its place.
  SetAppNotTopmost(ReadFrontPrograms().Current);
  BringProgramToFront(PROGRAM_NAVIGATION);
  ShowNaviWindowInFront(true);
  SetShowHardwareWin(0, 0);
  SetShowHardwareWin(1, 1);
  kernel::Sleep(NAVI_FRONT_SLEEP_MS);
}
