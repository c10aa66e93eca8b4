/*
 * Maps a ModeCode to a skin and a switch target, keeping no state. ProgramOfModeCode does the
 * grouping; 0x5A and 0xE2 are handled apart from it, and unmatched codes get the empty route.
 */
#include "corvane/mode_dispatch.h"

namespace {

constexpr ModeCode MODE_STATUS = 0x13;
constexpr ModeCode MODE_NONE = 0x15;
constexpr ModeCode MODE_MOVIX_NO_SWITCH = 0xE2;
constexpr ModeCode MODE_TUNER_SKIN_ONLY = 0x5A;

}  // namespace

ModeRoute RouteOfModeCode(ModeCode code) {
  // Tested before the grouping, so its result cannot add a switch here.
  if (code == MODE_TUNER_SKIN_ONLY) return {.SkinIndex = PROGRAM_TUNER, .SwitchTo = PROGRAM_NONE};
  switch (const ProgramIndex program = ProgramOfModeCode(code)) {
    case PROGRAM_SETTING:
    case PROGRAM_TUNER:
    case PROGRAM_BLUETOOTH: return {.SkinIndex = program, .SwitchTo = program};
    case PROGRAM_MOVIX:
      if (code == MODE_MOVIX_NO_SWITCH) return {};
      return {.SkinIndex = program, .SwitchTo = program};
    case PROGRAM_NAVIGATION: return {.SkinIndex = NAVIGATION_SKIN_INDEX, .SwitchTo = PROGRAM_NONE};
    default: return {};
  }
}

bool IsStatusModeCode(ModeCode code) { return code == MODE_STATUS || code == MODE_NONE; }
