#include "corvane/mcu_frame.h"

#include <atomic>

#include "corvane/launcher_shared.h"
#include "corvane/mode_dispatch.h"
#include "corvane/program_switch.h"
#include "corvane/skin_swap.h"

namespace {

constexpr ModeCode MODE_NO_PROGRAM = 0x6A;

// The microcontroller link writes the record from outside the launcher: read the byte once.
ModeCode FrameModeCode(const CommMapFile& map) {
  return std::atomic_ref(const_cast<std::uint8_t&>(map.McuState.ModeCode)).load(std::memory_order_acquire);
}

// A frame that brings another program whose skin must be decompressed hides the program in front
// first, so that it does not paint while its images are replaced.
bool HidesBeforeSkinSwap(const ModeRoute& route, bool screenChanges) {
  return screenChanges && route.SwitchTo != PROGRAM_NONE && route.SwitchTo != Launcher().State.CurrentProgram &&
         SkinNeedsDecompress(route.SkinIndex);
}

void Dispatch(ModeCode code, const ModeRoute& route, bool frontHidden) {
  if (route.SwitchTo != PROGRAM_NONE) {
    SwitchToProgram(route.SwitchTo, code, frontHidden);
  } else if (code == MODE_NO_PROGRAM) {
    Launcher().State.CurrentProgram = PROGRAM_NONE_AFTER_6A;
  }
}

}  // namespace

void OnMcuFrame() {
  LauncherShared& shared = Launcher();
  if (!shared.CommMap) return;
  LauncherState& state = shared.State;
  const ModeCode code = FrameModeCode(*shared.CommMap);
  const ModeCode previous = static_cast<ModeCode>(state.PreviousModeCode.load());
  const bool screenChanges = state.PreviousModeCode != code && !IsStatusModeCode(code);
  const ModeRoute route = RouteOfModeCode(code);

  const bool frontHidden = HidesBeforeSkinSwap(route, screenChanges);
  if (frontHidden) HideProgramInFront();
  if (screenChanges) SwapSkinAndPostModeNotice(route.SkinIndex, code, previous);
  Dispatch(code, route, frontHidden);
  state.PreviousModeCode = code;
}
