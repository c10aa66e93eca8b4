#pragma once
// The renderer of the now-playing screen (screen 6), called by the paint dispatch on the redraw
// thread. The first paint after the screen was entered resets the screen, builds its texts, slides
// the content in from the right and fades in; later paints draw the drawer view, the panel view or
// the normal view: the controls, the sliding content with the cover, the seek bar with the drag
// preview, the texts, the popups and the status overlay, then step the slide.

namespace tuner {

void DrawNowPlaying();

}  // namespace tuner
