#include "corvane/mcu_frame.h"

#include "corvane/frame_rules/av_rules.h"
#include "corvane/frame_rules/display_rules.h"
#include "corvane/frame_rules/mcu_record.h"
#include "corvane/frame_rules/status_rules.h"
#include "corvane/front_program.h"
#include "corvane/launcher_shared.h"
#include "corvane/master_flags.h"
#include "corvane/mode_dispatch.h"
#include "corvane/navi/memory_guard.h"
#include "corvane/navi/navi_front.h"
#include "corvane/navi/navi_watch.h"
#include "corvane/programs/program_switch.h"
#include "corvane/skin/skin_swap.h"
#include "platform/pixbase/switch_trace.h"
#include "platform/win/input.h"

namespace {

constexpr ModeCode MODE_DISPLAY_LEVEL = 0x17;
constexpr ModeCode MODE_NO_PROGRAM = 0x6A;
constexpr ModeCode MODE_VIDEO_CHANNEL = 0xE1;

bool IsMovixCode(ModeCode code) { return code == 0xE0 || code == 0xE1 || (code >= 0xE3 && code <= 0xE7); }

// A frame that brings another program whose skin must be decompressed hides the program in front
// first, so that it does not paint while its images are replaced (it takes no lock to paint).
bool HidesBeforeSkinSwap(const ModeRoute& route, bool screenChanges) {
  return screenChanges && route.SwitchTo != PROGRAM_NONE && route.SwitchTo != ReadFrontPrograms().Current &&
         SkinNeedsDecompress(route.SkinIndex);
}

// A video channel chosen anew on 0xE1 while Movix is in front shows Movix again: the program before
// it becomes the current one for the switch, which then hides it (it answers a second hide) and
// gives Movix a new show.
void SwitchToMovix(ModeCode code, bool frontHidden) {
  const bool channelSent = ApplyMovixChannelRule(code);
  if (code == MODE_VIDEO_CHANNEL && channelSent) {
    const FrontPrograms front = ReadFrontPrograms();
    if (front.Current == PROGRAM_MOVIX) SetCurrentProgram(front.Previous);
  }
  SwitchToProgram(PROGRAM_MOVIX, code, frontHidden);
}

void Dispatch(ModeCode code, const ModeRoute& route, bool frontHidden) {
  if (IsMovixCode(code)) {
    SwitchToMovix(code, frontHidden);
  } else if (route.SwitchTo != PROGRAM_NONE) {
    SwitchToProgram(route.SwitchTo, code, frontHidden);
  } else if (code == MODE_STATUS) {
    ApplyStatusFlags();
  } else if (code == MODE_DISPLAY_LEVEL) {
    ApplyDisplayLevelCode();
  } else if (code == MODE_DEMO) {
    SwitchToDemo();
  } else if (code == MODE_NO_PROGRAM) {
    SetCurrentProgram(PROGRAM_NONE_AFTER_6A);
  } else if (code == MODE_NAVIGATION) {
    ApplyNavigationRule();
  }
}

// A screen change ends a touch calibration that Setting runs: the Escape key closes its screen.
void CancelCalibration(bool screenChanges) {
  if (!screenChanges || !MasterFlag(SYSFLAG_TOUCH_CALIBRATION)) return;
  SetMasterFlag(SYSFLAG_TOUCH_CALIBRATION, false);
  win::SendEscapeKey();
}

}  // namespace

void OnMcuFrame() {
  LauncherShared& shared = Launcher();
  if (!shared.CommMap) return;
  LauncherState& state = shared.State;
  const std::int64_t takenNs = pixbase::SwitchClockNs();
  WatchNaviProcess();
  ModeCode code = FrameByte(1);
  PreSwitchWindows(code);
  PostNaviNotices(code);
  ApplySourceTypeRule();
  ApplyNaviStartedRule(code);
  SendUpgradeQueryOnce(code);
  GuardMemory();
  code = ApplyDisplayAndMediaRules(code);
  code = ApplyUpgradeOverride(code);
  StopAvOnLeavingVideo(code);

  const ModeCode previous = static_cast<ModeCode>(state.PreviousModeCode.load());
  const bool codeChanges = previous != code;
  const bool screenChanges = codeChanges && !IsStatusModeCode(code);
  const ModeRoute route = RouteOfModeCode(code);
  if (screenChanges && route.SwitchTo != PROGRAM_NONE && route.SwitchTo != ReadFrontPrograms().Current) {
    pixbase::OpenSwitchTrace(route.SwitchTo, code, takenNs);
  }
  const bool frontHidden = HidesBeforeSkinSwap(route, screenChanges);
  if (frontHidden) HideProgramInFront();
  if (screenChanges) SwapSkinAndPostModeNotice(route.SkinIndex, code, previous);
  Dispatch(code, route, frontHidden);
  CancelCalibration(codeChanges);
  state.PreviousModeCode = code;
}
