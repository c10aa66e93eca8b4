#pragma once
// The start-up's look for an update on the storage card, when the unit started with an upgrade
// request (byte 0 of the McuStateRecord is 0x5A): the microcontroller's firmware, the Bluetooth
// module's firmware, or an application folder, in folders named after the unit's software name.

#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t UPGRADE_SCAN_ROUNDS = 9;
inline constexpr std::uint32_t UPGRADE_SCAN_PAUSE_MS = 100;
// The units of the software name read for the folder names.
inline constexpr std::size_t UPGRADE_NAME_UNITS = 30;

// Clears flag 0x100 of the master copy; without the request returns 0. With it sets the flag and
// looks, up to nine rounds 100 ms apart, for "\Storage Card\<prefix>@@MCU\*.bin", then
// "\Storage Card\<prefix>@@BT\*.dfu", then "\Storage Card\<name>\*.*", where <name> is the software
// name (GetOSVersion) and <prefix> its part before the first "@" (without a name, the last folder
// would be the card itself and is not looked at). 1 at the first match, 0 after the last round
// without one.
int ScanUpgradeFolders();
