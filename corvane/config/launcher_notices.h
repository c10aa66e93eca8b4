#pragma once
// The event thread's wakes on the SysSaveEvent (a LauncherCommand or a saved SystemConfig, told
// apart by NoticeMagic) and on the removal of the storage card. (A message of
// "BLUETOOTH_QUEUE_NAME" goes to ExecuteBtQueueMessage.)

// By NoticeMagic, which stays as it is: 0xA5A50100 takes the saved configuration, 0xA5A50001
// executes the LauncherCommand at +0xD00; any other value does nothing.
void OnSysSave();

// The navigation path is cut (its first two units, and flag 0x20000000 with it) and saved; when a
// navigation program the launcher started runs from the card, the microcontroller gets [08 FC] and
// the unit restarts.
void OnCardRemoved();
