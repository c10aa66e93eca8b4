#pragma once
// The paint dispatcher the redraw thread calls, and the painter of each screen.

namespace movix {

// Paints the current screen when a repaint is due, Movix is the registered program, the display is
// set up and input is not frozen; a paint due meanwhile is kept for later.
void PaintCurrentScreen();

}  // namespace movix
