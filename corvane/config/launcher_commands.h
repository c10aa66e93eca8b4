#pragma once
// What the launcher does with a program's LauncherCommand (from "CommMapFile"+0xD00) and with a
// message of "BLUETOOTH_QUEUE_NAME": each changes the master copy of the SystemConfig or the
// launcher's state, and is followed by a save, a publish or a command to BlueTooth as its code says.

#include "framework/comm_map_layout.h"

// Executes the command by its group (bits 8..15) and number (bits 0..7); other codes are ignored.
// A command that changed the master copy ends with its publish at +0x800, so the published copy
// always holds what was saved.
void ExecuteLauncherCommand(const LauncherCommand& command);

// Executes a queue message by the low byte of its code (5..9); every handled code ends with a
// publish. Other codes are ignored.
void ExecuteBtQueueMessage(const LauncherCommand& message);
