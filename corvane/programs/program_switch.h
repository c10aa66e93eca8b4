#pragma once
// The switch of the launcher to a program that owns the frame's ModeCode: the program in front is
// hidden and placed not topmost, the new one gets its switch notice and is shown topmost.

#include "framework/comm_map_layout.h"

// Sends the hide to the program in front before the skin it paints from is replaced; the switch
// that follows in the same frame then sends no second one (SwitchToProgram's frontHidden).
void HideProgramInFront();

// Brings Setting, Tuner, BlueTooth or Movix (`program`) to the front for `code`. When it is in front
// already, only its event is set (the program reads the new frame), or its window is shown again
// when another window came over it. `frontHidden`: HideProgramInFront ran for this frame.
void SwitchToProgram(ProgramIndex program, ModeCode code, bool frontHidden);

// Brings Demo to the front for ModeCode 0x19, starting it first when it does not run (it ends by
// itself); nothing when it is in front already.
void SwitchToDemo();
