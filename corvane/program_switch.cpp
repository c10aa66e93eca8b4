#include "corvane/program_switch.h"

#include "corvane/app_windows.h"
#include "corvane/launcher_shared.h"
#include "corvane/mailboxes.h"
#include "platform/kernel/event.h"
#include "platform/win/window.h"

namespace {

// Setting's touch calibration screen: it stays while the calibration runs outside Setting's window.
constexpr ModeCode MODE_TOUCH_CALIBRATION = 0x60;

void SetFlag(std::uint32_t flag, bool on) {
  std::uint32_t& flags = Launcher().MasterConfig.FlagWord;
  flags = on ? (flags | flag) : (flags & ~flag);
}

bool CalibrationHoldsSetting(ProgramIndex program, ModeCode code) {
  return program == PROGRAM_SETTING && code == MODE_TOUCH_CALIBRATION &&
         (Launcher().MasterConfig.FlagWord & SYSFLAG_TOUCH_CALIBRATION) != 0 && !IsAppForeground(PROGRAM_SETTING);
}

// The program is in front already: it only reads the new frame, unless its window lost the front.
void RefreshProgramInFront(ProgramIndex program, ModeCode code) {
  if (IsAppForeground(program)) {
    const AppSlot* slot = SlotOf(program);
    if (slot && AppSlotHasEvent(*slot)) kernel::SetEvent(slot->Event);
    return;
  }
  if (CalibrationHoldsSetting(program, code)) return;
  DemoteForegroundWindow();
  ShowAppAndSignal(program);
}

// The navigation window leaves the front (it gets no hide: it is not one of the suite's programs).
void PutAwayNavigation(ProgramIndex program) {
  const win::Hwnd window = Launcher().State.NaviWindow;
  if (window != win::kNoWindow) {
    win::PlaceWindow(window, win::HWND_NOTOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
  }
  if (program == PROGRAM_MOVIX) SetFlag(SYSFLAG_SWITCH_FROM_NAVI, true);
}

void PutAwayProgram(unsigned current, ProgramIndex program, bool frontHidden) {
  if (!frontHidden) SendHideToApp(current);
  SetAppNotTopmost(current);
  if (program == PROGRAM_MOVIX) SetFlag(SYSFLAG_SWITCH_FROM_NAVI, false);
}

}  // namespace

void HideProgramInFront() { SendHideToApp(Launcher().State.CurrentProgram); }

void SwitchToProgram(ProgramIndex program, ModeCode code, bool frontHidden) {
  LauncherState& state = Launcher().State;
  const std::uint32_t current = state.CurrentProgram;
  if (current == program) {
    RefreshProgramInFront(program, code);
    return;
  }
  if (current == PROGRAM_NAVIGATION) {
    PutAwayNavigation(program);
  } else {
    PutAwayProgram(current, program, frontHidden);
  }
  SetFlag(SYSFLAG_NAVI_RUNNING, state.NaviRunning != 0);
  PostSwitchNotice(program, code);
  state.PreviousProgram = current;
  state.CurrentProgram = program;
  ShowApp(program);
}
