#pragma once
// The frame branch's rules for Movix's audio/video layer and the upgrade screen: the upgrade
// override, the audio/video stop when the video screens are left, and the choice of the video
// channel on a video ModeCode.

#include "framework/comm_map_layout.h"

// While the unit runs for an upgrade, every ModeCode but 0xA0..0xAF (and 0x50 with byte 0x40 = 4)
// becomes Tuner's upgrade menu 0xFD, written into the record too. Returns the working ModeCode.
ModeCode ApplyUpgradeOverride(ModeCode code);

// A video ModeCode (0xE0..0xEF) re-arms the stop; the first other one (but 0x13, 0x16, 0x17) closes
// the OSD layer and sends Movix its stop, under the DrawingMutex.
void StopAvOnLeavingVideo(ModeCode code);

// The channel rule of 0xE0, 0xE1 and 0xE3..0xE7: when the channel or its parameter differs from the
// one remembered, both are remembered and Movix gets SendAvChannel. True when a command was sent.
bool ApplyMovixChannelRule(ModeCode code);
