#pragma once
// The frame branch's moves of the navigation program's window: the window moves before a switch to
// or from the navigation screen, its two notices, and the rule of ModeCode 0xFE.

#include "framework/comm_map_layout.h"


// The registered window messages and the events of the same names (with "EVT_") that tell the
// navigation program it goes behind the suite's programs or comes to the front.
inline constexpr char16_t NAVI_PREPARE_BACKGROUND_MESSAGE[] = u"VRN_NAVI_PREPARE_SET_BACKGROUND";
inline constexpr char16_t NAVI_PREPARE_FOREGROUND_MESSAGE[] = u"VRN_NAVI_PREPARE_SET_FOREGROUND";

// Before the switch: nothing for the same ModeCode as before or a status code (0x13, 0x15); when
// the navigation screen is left for a program's code, that program's window comes to the front;
// on 0xFE the program in front is hidden and the navigation window, when known, shown over the
// whole screen.
void PreSwitchWindows(ModeCode code);

// FOREGROUND (message to every top-level window, then the event) on every 0xFE frame; BACKGROUND on
// the first frame of another screen after the navigation screen. The status and display-level codes
// 0x13, 0x15 and 0x17 send neither and do not end the navigation screen.
void PostNaviNotices(ModeCode code);

// The dispatch of 0xFE: nothing while a start is asked for or the navigation program is in front;
// its start is asked for when none runs; else its window comes to the front.
void ApplyNavigationRule();

// The navigation window in front: the foreground window (with bit 0, so that its popups come
// along), topmost over the whole screen when `coverScreen` (else at its place and size), shown and
// enabled; then the hardware windows (0, 0) and (1, 1).
void ShowNaviWindowInFront(bool coverScreen);
