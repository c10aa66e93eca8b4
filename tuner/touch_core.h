#pragma once
// Tuner's touch core: the three pen hooks, and the two routines that find the button under the
// pen at pen down and at release. A button acts at release, and only when the release point hits
// the button that the pen-down point hit.

#include <cstdint>

#include "framework/program_shell.h"
#include "platform/win/messages.h"

namespace tuner {

void OnPenDown(win::WParam flags, PenPoint point);
void OnPenMove(win::WParam flags, PenPoint point);
void OnPenUp(win::WParam flags, PenPoint point);

// Finds the button under PenPoint on the current screen and makes it the pressed and highlighted
// one; a pen down on no button while muted writes [08 FE].
void HitTestPenDown();
// Finds the button under PenPoint on the current screen; when it is the pressed one, runs its
// action and the press is over.
void DispatchButtonUp();

// The touch handling of one screen.
struct ScreenTouch {
  void (*HitTest)();          // sets PressedButton and HighlightButton to the id hit, if any
  std::uint32_t (*Release)();  // the id under the release point, 0 none
  void (*Act)(std::uint32_t id);
};

// The touch handling of a screen; null for a screen without buttons.
const ScreenTouch* TouchOf(std::uint32_t screen);

}  // namespace tuner
