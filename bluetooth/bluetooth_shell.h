#pragma once
// BlueTooth in the framework's shell: ProgramIndex 3, the window and event "Bluetooth". Its start-up
// ends with the first activation of its window, which sets "InitOK".
#include "framework/program_shell.h"
#include "platform/kernel/handle.h"

namespace bluetooth {

extern const ProgramShell BLUETOOTH_SHELL;

// The queues BlueTooth opens with its link and keeps: the read end of "MIRRORBOX_QUEUE_NAME" (a wait
// object of its receive thread) and the write end of "BLUETOOTH_QUEUE_NAME".
struct BluetoothQueues {
  kernel::Handle MirrorBoxQueue = kernel::kNoHandle;
  kernel::Handle LauncherQueue = kernel::kNoHandle;
};
BluetoothQueues& Queues();

}  // namespace bluetooth
