/*
 * Keeps the launcher's one shared state in a function-local static, built on first use, and looks
 * up program slots.
 */
#include "corvane/launcher_shared.h"

namespace {

LauncherShared& State() {
  static LauncherShared state;
  return state;
}

}  // namespace

LauncherShared& Launcher() { return State(); }

AppSlot* SlotOf(unsigned program) {
  if (program < PROGRAM_SETTING || program > PROGRAM_DEMO) return nullptr;
  return &State().Slots[program];
}

void ResetLauncherShared() { State() = LauncherShared{}; }
