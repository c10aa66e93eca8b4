#pragma once
// The launcher's writes of "CommMapFile"+0x800 and +0xC00: the ControlBlock commands to the
// programs (hide, switch notice) and the ModeNotice.

#include <cstdint>

#include "framework/comm_map_layout.h"

// How long SendHideToApp waits for a program's answer before it goes on without it.
inline constexpr std::uint32_t HIDE_ANSWER_TIMEOUT_MS = 10000;

// Writes the ModeNotice: the new ModeCode, the ProgramIndex of the skin in the image map for it,
// the previous ModeCode, zeros. The caller holds the DrawingMutex.
void PostModeNotice(std::uint8_t skinIndex, ModeCode newCode, ModeCode previousCode);

// Writes the switch notice for program X (kind 0x73, command X x 256 + ModeCode) with the master
// copy at +0x800 and sets nothing else: the caller then sets the program's event and shows it.
void PostSwitchNotice(ProgramIndex program, ModeCode code);

// Hides a program: for ProgramIndex 1, 2, 3, 4 or 6 whose slot holds its event, resets the SyncEvent,
// writes the hide command (kind 3, command 0xFFA5ii00) with the master copy at +0x800, sets the
// program's event and waits until the program sets the SyncEvent, its process ends, or
// HIDE_ANSWER_TIMEOUT_MS pass (the last two with a debug line), so that a hung or dead program does
// not stop the switching. 1 when the program answered; 0 when it did not, or nothing was sent (any
// other index: none, the navigation program, none after 0x6A; or a slot without its event).
int SendHideToApp(unsigned program);
