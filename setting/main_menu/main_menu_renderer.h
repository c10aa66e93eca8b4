#pragma once
// The renderer of the main menu (screen 4): background, analogue and digital clocks, the date,
// then the dock, the panel's slide or the open panel, the alert and the popup, the status overlay.

namespace setting {

// One frame of screen 4, on the redraw thread under the DrawingMutex. Runs the order check first;
// may write "\NandStore\Home_ID.inf" and ask for the next paint.
void DrawMainMenu();

}  // namespace setting
