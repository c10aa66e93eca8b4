#pragma once
// The launcher's guard of the unit's free memory, a step of every microcontroller frame: a
// navigation program that takes the memory the suite needs is ended.

#include <cstdint>

// Free physical memory at or below this is too little.
inline constexpr std::uint64_t NAVI_FREE_RAM_LIMIT = 0x200000;
// How often and how long the guard waits for the memory to come back before it ends the processes.
inline constexpr int NAVI_FREE_RAM_CHECKS = 11;
inline constexpr std::uint32_t NAVI_FREE_RAM_CHECK_PAUSE_MS = 100;

// With free memory above the limit, nothing. Else the navigation window is disabled, and up to 11
// times: a pause of 100 ms, the memory read again and "\r\n[Corvane] Wait Navigation SW free ram
// AvailPhys = 0x%08x\r\n"; once it is above the limit the frame goes on (the window stays disabled
// until it is brought to the front again). Still too little after the 11th check:
// KillNaviProcesses (the watch sees the end on the next frame).
void GuardMemory();
