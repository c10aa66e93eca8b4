#pragma once
// The two mailboxes of "CommMapFile": the ControlBlock at +0x800 and the AppCommandBlock at +0xA00,
// each an 8-byte head (kind word, command word) in front of a SystemConfig image.
//
// The launcher alone writes a mailbox; the program a command addresses clears its pending bit. The
// head is read and written as one 64-bit word, so a reader never pairs the kind of one command with
// the command word of another, and a reader clears the pending bit only while the head is still the
// one it read: a command the launcher wrote meanwhile for another program stays pending for it.

#include <cstddef>

#include "framework/comm_map_layout.h"

// The head of a mailbox as it is now. The mailbox is one of the two of a CommMapFile.
ControlBlock ReadMailboxHead(const SystemConfig& mailbox);

// The launcher's write of a command: the image after its head first, then `head` in one store, so
// that whoever sees the new head also sees the image written with it. The image's own head is not
// used.
void PostMailbox(SystemConfig& mailbox, const SystemConfig& image, ControlBlock head);

// The launcher's publish: only the image after the head. The head, and a command pending in it, stay
// as they are.
void PublishMailboxImage(SystemConfig& mailbox, const SystemConfig& image);

// A program's take of its command. When the head is pending and its command word carries `self`
// (bits 8..15), clears the pending bit (3 becomes 2, 0x73 becomes 0x72) and returns 1 with the head
// as it was before in *taken. Otherwise 0 and the head is left as it is: nothing pending, or a
// command for another program, which that program must still see.
int TakeMailboxCommand(SystemConfig& mailbox, ProgramIndex self, ControlBlock* taken);

// The same for the ControlBlock (hide and show) and the AppCommandBlock (BlueTooth's and Movix's
// commands) of a mapped "CommMapFile".
int TakeControlBlock(CommMapFile& map, ProgramIndex self, ControlBlock* taken);
int TakeAppCommandBlock(CommMapFile& map, ProgramIndex self, AppCommandBlock* taken);

// A program's copy of the published SystemConfig after a show: the first `bytes` of it (Setting all
// SYSTEM_CONFIG_BYTES, the other programs SYSTEM_CONFIG_PROGRAM_COPY_BYTES; more are not copied).
void CopyPublishedConfig(const CommMapFile& map, SystemConfig& copy, std::size_t bytes);
