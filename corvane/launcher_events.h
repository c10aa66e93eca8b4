#pragma once
// The launcher's named objects and the boot argument area.

// Maps the boot argument area and finds the microcontroller-frame event whose handle lies at its
// offset 100. 0, with a debug line, when the area cannot be mapped: the launcher cannot see frames.
int MapBspArgs();

// Creates "InitOK", "SDCARD_REMOVED" and the two navigation events (auto-reset, not set), gets the
// display library's SysSaveEvent, and fills the event thread's wait list: the frame event, the
// SysSaveEvent, "SDCARD_REMOVED", the read end of "BLUETOOTH_QUEUE_NAME". After MapBspArgs and the
// queue's opening.
void CreateLauncherEvents();
