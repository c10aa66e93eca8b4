#pragma once
// The frame branch's rules on the microcontroller's status bytes: the source type leaving Bluetooth
// music, the flag of a launcher-started navigation, the one upgrade query, and the status frame
// 0x13 that refreshes the flags BlueTooth follows.

#include "framework/comm_map_layout.h"

inline constexpr ModeCode MODE_STATUS = 0x13;

// When the source type (frame byte 0x19) leaves 7, BlueTooth gets 0xFFA60300; the type is kept.
void ApplySourceTypeRule();

// Flag 0x10000000 is cleared on 0x18, and on 0x13 without bit 1 of byte 0x40.
void ApplyNaviStartedRule(ModeCode code);

// On the first 0x13 frame with flags 0x10000000 and 0x100 set, [08 0B] goes to the microcontroller;
// never again in the launcher's life.
void SendUpgradeQueryOnce(ModeCode code);

// The dispatch of 0x13: flags 0x80, 0x200 and 0x01000000 from bytes 0x40 and 0x23, and BlueTooth's
// 0xFFA90300 with that flag word. The master copy is neither saved nor published.
void ApplyStatusFlags();
