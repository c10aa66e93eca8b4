#pragma once
// A program's pen hook driven as the window procedure drives it, for tests that call the hooks
// without a window: the point is stored before the hook runs.
#include "framework/app_state.h"
#include "framework/program_shell.h"

inline void PenToHook(void (*hook)(win::WParam flags, PenPoint point), int x, int y) {
  App().LastPenPoint.store({x, y});
  hook(0, {x, y});
}
