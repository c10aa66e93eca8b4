#pragma once
// The media browser (screen 11): the renderer around the list. It takes the request the touch
// left (ListAction), chooses the list (the microcontroller's tab request, or the playing medium's
// kind), follows the playing item once per visit, keeps each tab's place, and draws the static
// layer, the title, the tab buttons and their pressed looks, the list, the popups and the overlay.
// Called by Tuner's paint dispatcher on the redraw thread.

namespace tuner {

void DrawBrowserList();

// The list of `tab` (1 music, 2 photo, 3 video) loaded at `row`: its count and its rows; an empty
// list shows none.
void LoadBrowserTab(unsigned tab, int row);

}  // namespace tuner
