#pragma once
// The QuickSettingsPanel's touch: its pen-down rules (the tabs and cells, the colour bar's drag)
// and the actions of ids 30..58 at release, on the radio screen, the now-playing screen and
// screen 15.

#include <cstdint>

#include "platform/win/messages.h"
#include "framework/program_shell.h"

namespace tuner {

// Tests the pen point against the panel's tabs and cells (the last hit wins).
void PanelPenDown();
// The panel id under the release point, 0 none.
std::uint32_t PanelReleaseHit(PenPoint point);
// The action of panel id 30..58 (the press ends with the caller).
void PanelAction(std::uint32_t id);

}  // namespace tuner
