#pragma once

namespace unitsim {

// Catches Ctrl-C (SIGINT) and SIGTERM so the boot can stop the unit cleanly. The handlers do not
// survive into the programs the unit starts (exec resets them), and no signal is blocked, so the
// programs keep the usual behaviour.
void CatchStopSignals();

// What ends the boot's wait: a stop signal, or a program's request to restart the unit.
inline constexpr int kRestartRequested = 0xFF;

// Blocks until a stop signal came (returns its number) or NoteRestartRequest was called (returns
// kRestartRequested).
int WaitForStopSignal();

// Ends the boot's wait with kRestartRequested; callable from any thread.
void NoteRestartRequest();

}  // namespace unitsim
