#include "corvane/programs/program_switch.h"

#include "corvane/app_windows.h"
#include "corvane/front_program.h"
#include "corvane/launcher_shared.h"
#include "corvane/mailboxes.h"
#include "corvane/master_flags.h"
#include "corvane/programs/app_start.h"
#include "platform/kernel/event.h"
#include "platform/pixbase/switch_trace.h"
#include "platform/win/touch_calibration.h"
#include "platform/win/window.h"

namespace {

// Setting's touch calibration screen: it stays while the calibration runs outside Setting's window.
constexpr ModeCode MODE_TOUCH_CALIBRATION = 0x60;

bool CalibrationHoldsSetting(ProgramIndex program, ModeCode code) {
  // The calibration's own window in front holds it too: a frame taken after Setting opened the
  // calibration but before its start command must not bring Setting's window over it.
  return program == PROGRAM_SETTING && code == MODE_TOUCH_CALIBRATION &&
         (MasterFlag(SYSFLAG_TOUCH_CALIBRATION) || win::TouchCalibrationInFront()) && !IsAppForeground(PROGRAM_SETTING);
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

// Movix and Demo are told whether their switch came from the navigation program (flag 0x04).
bool TellsSwitchOrigin(ProgramIndex program) { return program == PROGRAM_MOVIX || program == PROGRAM_DEMO; }

// The program in front leaves it: the navigation window is only placed not topmost (it is not one of
// the suite's programs and gets no hide); a program is hidden, unless that was done for this frame
// already, and placed not topmost.
void PutAwayFront(std::uint32_t current, ProgramIndex program, bool frontHidden) {
  if (current == PROGRAM_NAVIGATION) {
    const win::Hwnd window = Launcher().State.NaviWindow;
    if (window != win::kNoWindow) {
      win::PlaceWindow(window, win::HWND_NOTOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
    }
  } else {
    if (!frontHidden) SendHideToApp(current);
    SetAppNotTopmost(current);
  }
  if (TellsSwitchOrigin(program)) SetMasterFlag(SYSFLAG_SWITCH_FROM_NAVI, current == PROGRAM_NAVIGATION);
}

void NoticeAndShow(ProgramIndex program, ModeCode code) {
  SetMasterFlag(SYSFLAG_NAVI_RUNNING, Launcher().State.NaviRunning != 0);
  PostSwitchNotice(program, code);
  pixbase::MarkLauncherStep(pixbase::SWITCH_SHOW_POSTED);
  ShowApp(program);
}

}  // namespace

void HideProgramInFront() { SendHideToApp(ReadFrontPrograms().Current); }

void SwitchToProgram(ProgramIndex program, ModeCode code, bool frontHidden) {
  const std::uint32_t current = ReadFrontPrograms().Current;
  if (current == program) {
    RefreshProgramInFront(program, code);
    return;
  }
  PutAwayFront(current, program, frontHidden);
  BringProgramToFront(program);
  NoticeAndShow(program, code);
}

void SwitchToDemo() {
  const std::uint32_t current = ReadFrontPrograms().Current;
  if (current == PROGRAM_DEMO) return;
  PutAwayFront(current, PROGRAM_DEMO, false);
  BringProgramToFront(PROGRAM_DEMO);
  // Demo ends by itself; the next 0x19 starts it anew (the start waits for its "InitOK").
  ClearEndedAppSlot(PROGRAM_DEMO);
  if (SlotOf(PROGRAM_DEMO)->StartedIndex == 0) StartApp(PROGRAM_DEMO);
  NoticeAndShow(PROGRAM_DEMO, MODE_DEMO);
}
