#pragma once
// Screen 4, the main Bluetooth screen: DrawMainScreen paints one frame of it on the redraw thread.
// Around the view of MainView (the phone view or the music view) it runs the steps of every paint
// (the call's McuCommands, the call timers), the first paint with its page reset and fade-in, the
// overlays of later frames and the clean-up after the show.
#include <cstdint>

namespace bluetooth {

void DrawMainScreen();

// A view of the main screen: its first paint returns the GUI buffer it drew into (the frame fades it
// in); its later frame draws into the drawing buffer it is given.
struct MainViewRow {
  std::uint16_t* (*FirstPaint)();
  void (*LaterFrame)(std::uint16_t* buffer);
};

// The common start of a view's first paint, after its texts: the screen now shown kept for the
// fade-in, HighlightButton 0, the background into the GUI buffer, which it returns.
std::uint16_t* BeginFirstPaint();

// The MenuPopup panel: the popup and its row lines, then the rows' texts (slots 13, 14, and 12 for
// the music view's third row). On a first paint the first row is language text 17 and each slot is
// released once drawn; on later frames it is text 15 and the pressed row is highlighted.
void DrawMenuPopupPanel(std::uint16_t* buffer, bool firstPaint);

// The overlays of a later frame over either view: the MenuPopup panel, the level or mute, the
// microcontroller's indicator and notices, the mirror notice.
void DrawMainOverlays(std::uint16_t* buffer);

}  // namespace bluetooth
