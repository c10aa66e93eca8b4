#pragma once
// The renderer of the radio screen (screen 4), called by the paint dispatch on the redraw thread.
// The first paint after the screen was entered resets the screen, starts the dial's sweep from
// below the frequency and fades in; every later paint follows the radio's frames and the pen:
// the sweep, the drag of the dial strip with its TuneCommand at release, the texts that changed,
// the opening of the dial and the held arrows. The screen repaints on every pass.

namespace tuner {

void DrawRadioScreen();

}  // namespace tuner
