#pragma once
#include <string>

namespace viewer {

// Runs the viewer window until it is closed: it shows the unit screen at 800 by 480 (scaled when the
// window is resized) and turns the left mouse button into the unit's pen input. False when no
// window can be opened (no display, or SDL reached none and fell back on a driver that shows no
// window).
bool RunViewerWindow(const std::string& title);

}  // namespace viewer
