#pragma once
// The program's receive thread, the framework's side of its contract with the launcher: it waits on
// the program's named event (and the program's further objects), answers the hide and show commands
// of the ControlBlock, hands BlueTooth and Movix their AppCommandBlock commands, lets the program map
// every other frame to a screen, and wakes the redraw thread.

#include <cstdint>
#include <stop_token>

#include "framework/comm_map_layout.h"

struct ReceiveState {
  McuStateRecord Frame{};     // the program's copy of the latest McuStateRecord (byte 0 + 1 bytes of it)
  SystemConfig ConfigCopy{};  // the program's copy of the SystemConfig, taken on every show
};

// Written by the receive thread only; the program's hooks read it on that thread.
ReceiveState& Received();

// The thread's body: ends with 0 when its wait fails or the thread is stopped.
std::uint32_t ReceiveFrameThread(std::stop_token stop);

// Starts it at `priority` on the 8-level scale (InitCommLink), and ends it (the program's end).
void StartReceiveFrameThread(int priority);
void StopReceiveFrameThread();

void ResetReceiveState();
