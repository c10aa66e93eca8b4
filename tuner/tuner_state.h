#pragma once
// All of Tuner's process-wide state back to its state before the start, for tests.

namespace tuner {

void ResetTunerState();

}  // namespace tuner
