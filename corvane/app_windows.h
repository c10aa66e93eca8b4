#pragma once
// The launcher's moves of the program windows, for a ProgramIndex 1..6 whose slot is ready; for any
// other each does nothing and returns 0.

#include "platform/win/messages.h"

// Makes the window the foreground window (with bit 0 of the handle set, so that the program's own
// popups come along), sets the program's event (not for the navigation program, 5), places the
// window topmost at 0,0 with the screen's size and shows it, shows it normally and enables it. 1.
int ShowAppAndSignal(unsigned program);

// As ShowAppAndSignal without setting the event. 1.
int BringAppToFront(unsigned program);

// As ShowAppAndSignal without the foreground call. 1.
int ShowApp(unsigned program);

// Places the window not topmost without moving or sizing it. 1.
int SetAppNotTopmost(unsigned program);

// 1 when the program's window is the foreground window.
int IsAppForeground(unsigned program);

// Places whatever window is in the foreground not topmost, when there is one.
void DemoteForegroundWindow();

// The window of the start-up handshake's end: at the bottom of the z-order at 0,0 with the screen's
// size, hidden, and disabled, until a switch shows it.
void ParkAppWindow(win::Hwnd window);
