#pragma once
// LauncherEventThread: the launcher's worker thread, which waits on the microcontroller-frame event,
// the SysSaveEvent, "SDCARD_REMOVED" and the read end of "BLUETOOTH_QUEUE_NAME" and hands each wake
// to its handler. It runs from the end of the programs' start-up for the life of the launcher.

#include "framework/comm_map_layout.h"

// What the thread does on each wake; a handler left empty does nothing (a queue message is still
// taken off the queue, so that it does not wake the thread again).
struct LauncherEventHandlers {
  void (*OnMcuFrame)() = nullptr;     // a new McuStateRecord at "CommMapFile"+0
  void (*OnSysSave)() = nullptr;      // a LauncherCommand or a saved SystemConfig (NoticeMagic)
  void (*OnCardRemoved)() = nullptr;  // the storage card was taken out
  void (*OnBtQueueMessage)(const LauncherCommand& message) = nullptr;  // one message of the queue
};

// The handlers; set before the thread starts.
void SetLauncherEventHandlers(const LauncherEventHandlers& handlers);

// Starts the thread at the normal priority level (3) on the wait list of Launcher().Objects. 1 when
// it runs; 0 when it could not start or runs already.
int StartLauncherEventThread();

// Ends the thread and waits for its end (the launcher's end, and tests).
void StopLauncherEventThread();
