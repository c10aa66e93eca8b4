#pragma once

namespace unitsim {

// Catches Ctrl-C (SIGINT) and SIGTERM so the boot can stop the unit cleanly. The handlers do not
// survive into the programs the unit starts (exec resets them), and no signal is blocked, so the
// programs keep the usual behaviour.
void CatchStopSignals();

// Blocks until a stop signal came; returns its number.
int WaitForStopSignal();

}  // namespace unitsim
