#pragma once
// The launcher's read of "BLUETOOTH_QUEUE_NAME" (the read end, opened with OpenBtQueue at start-up
// and kept in Launcher().BtQueue).

#include "framework/comm_map_layout.h"

// Takes one message without waiting into the 132-byte record, zeroed first so that a shorter message
// leaves no bytes of an earlier one. 1 when a message was read, else 0.
int ReadBtQueueMsg(LauncherCommand* buffer);
