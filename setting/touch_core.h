#pragma once
// Setting's pen hooks and the click rule every screen shares: the pen-down hit test records the
// pressed button (PressedId), the release hit test must find the same id, else nothing happens, so
// sliding off a button cancels it. A press on no button while the unit is muted writes [08 FE].

#include <cstdint>

#include "framework/program_shell.h"
#include "platform/win/messages.h"

namespace setting {

// Called by the window procedure after it stored the point in LastPenPoint.
void OnPenDown(win::WParam flags, PenPoint point);
void OnPenMove(win::WParam flags, PenPoint point);
void OnPenUp(win::WParam flags, PenPoint point);

// The current screen's pen-down hit test against LastPenPoint, then the common end: no button
// pressed while OverlayByte has bit 0x80 writes KeyCommands entry 13.
void HitTestPenDown();

// The click rule: the current screen's release hit test against LastPenPoint; when its id is
// PressedId (0 matches 0) the screen's action for it runs. PressedId is 0 afterwards.
void DispatchButtonUp();

}  // namespace setting
