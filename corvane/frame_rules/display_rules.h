#pragma once
// The frame branch's display and media rules: the display level from the frame's level nibble, the
// media board's receive transfer and the video rewrites of the media code 0x12, and the LCD's video
// switching; and the display-level code 0x17.

#include "framework/comm_map_layout.h"

// Runs the rules on every ModeCode except 0xA0..0xAF, 0x13, 0x16, 0x17 and 0xE4, and returns the
// working ModeCode, which the media rule may have rewritten to 0xE1 or 0xE4 (written into the
// record as well).
ModeCode ApplyDisplayAndMediaRules(ModeCode code);

// The dispatch of 0x17: the display level from frame byte 0x40, limited to 1..3, stored in the
// master copy and sent to the display driver.
void ApplyDisplayLevelCode();
