#pragma once
// Movix's pen hooks on the window thread: the touch-down rules that open and close the control bars
// and pass touches on, the slider drag, the mirror relay, the release's action in the idle pass and
// the window timers 1 (long press), 3 (bar time-out) and 4 (unfreeze).
#include <cstdint>

#include "framework/program_shell.h"
#include "platform/win/messages.h"

namespace movix {

// The touch-down rules for the hit result of a pen down.
void DispatchTouchDown(std::uint32_t button);

// Pen hooks; nothing happens while Frozen is set.
void OnPenDown(win::WParam flags, PenPoint point);
void OnPenUp(win::WParam flags, PenPoint point);
void OnPenMove(win::WParam flags, PenPoint point);

// The idle pass: a release on the pressed button runs its action.
void OnIdle();

void OnTimerMessage(std::uint32_t id);

}  // namespace movix
