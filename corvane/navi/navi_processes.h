#pragma once
// The navigation program's process as the launcher keeps it from its creation (handles in the
// navigation slot, its id in m_dwCurNaviProcessId), and the processes recorded at its start, so
// that what the navigation program brought along can be ended. The start on the window thread and
// the watch and the guard on the event thread meet here under one lock, held only while the kept
// process or the list is read or changed.

#include <cstdint>

#include "platform/kernel/process.h"

// Keeps the created process in the navigation slot and its id as m_dwCurNaviProcessId.
void KeepNaviProcess(const kernel::ProcessInfo& started);

// Takes the navigation start's snapshot (EnumerateProc, with its debug lines) and records, after
// the boot snapshot's ids, the ids of the unit's processes that came since the boot: not in the
// boot snapshot, not the launcher, not a resident program and not the navigation process itself.
// Returns the snapshot's count.
std::uint32_t RecordNaviStartProcesses();

// Ends the kept navigation process and every process recorded at the navigation start (exit code
// 1; "Call OpenProcess return error %x!!\r\n" for one that cannot be opened), and forgets the
// recorded ids. A program of the launcher among them (Demo, started on demand) has its slot
// emptied, so that it is started anew; when it was in front, no program is. The navigation slot
// keeps its handles: the watch sees the end.
void KillNaviProcesses();

// True when the kept navigation process has ended (a wait of no time on its handle); its exit
// code in *exitCode.
bool NaviProcessEnded(std::uint32_t* exitCode);

// Closes the navigation slot's handles, empties it and forgets the id and the window.
void ForgetNaviProcess();
