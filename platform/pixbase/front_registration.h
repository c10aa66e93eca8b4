#pragma once
// Which program the launcher has in front, read from the ModeNotice it writes at
// "CommMapFile"+0xC00 on every ModeCode change: byte 0 the new ModeCode, byte 1 the ProgramIndex,
// byte 2 the previous ModeCode. A program paints only while it is the one registered.
#include <cstdint>

// Bytes 0..1 of the ModeNotice as a little-endian number: ProgramIndex x 0x100 + ModeCode
// ([0x10, 1, 0x20] gives 0x110). 0 before the launcher wrote a notice.
uint16_t DD_GetRegisterAppId();

// The ModeNotice's previous ModeCode (byte 2): 0xE0 tells Setting to paint without a fade-in.
uint8_t DD_GetRegisterLastMode();
