#pragma once
// The watch of the running navigation program, the first step of every microcontroller frame.

// When the navigation program kept from its start has ended: "\r [CORVANE] m_dwCurNaviProcessId be
// closed!!!! %d\r\n" with its exit code; its slot's handles are closed and its id and window
// forgotten; when it was in front no program is; flag 0x10000000 is cleared and the configuration
// saved; the platform call (0, 0x40A, 1, 0); the running and request flags are cleared and the
// microcontroller is told with [FE 12]. Nothing while a start runs (the start keeps the process
// until it is done) or no navigation program runs.
void WatchNaviProcess();
