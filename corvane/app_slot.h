#pragma once
// The launcher's program table: one AppSlot per ProgramIndex 1..6 (slot 0 is not used).

#include <cstdint>

#include "platform/kernel/handle.h"

struct AppSlot {
  kernel::Handle Process = kernel::kNoHandle;  // from the process creation
  kernel::Handle Thread = kernel::kNoHandle;   // the primary thread
  std::uint32_t ProcessId = 0;
  std::uint32_t ThreadId = 0;
  std::uint32_t StartedIndex = 0;             // the ProgramIndex once the process was created
  std::uint32_t Window = 0;                   // the program's window (a win::Hwnd), found after the handshake
  kernel::Handle Event = kernel::kNoHandle;   // the program's named event, opened after the handshake
  std::uint32_t Ready = 0;                    // 1 once the program finished its start-up
};

// True when the slot holds the program's named event, so that the launcher can send it commands.
bool AppSlotHasEvent(const AppSlot& slot);

// True when the slot's process is known and has ended.
bool AppSlotProcessEnded(const AppSlot& slot);

// True when the program can take a command: ready, with its event, and its process not ended.
bool AppSlotCanAnswer(const AppSlot& slot);

// Closes the slot's handles (process, thread, event) and empties it, as before the program's start.
void EmptyAppSlot(AppSlot& slot);
