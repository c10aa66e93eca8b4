#pragma once

namespace fs {

// The storage card ("\Storage Card", the folder card/ of the unit root) is inserted or removed for
// every process of the unit at once: the state lives in the unit root (the marker run/card-removed),
// so the control command and all programs see the same card. A fresh unit has its card inserted.
// While it is removed no "\Storage Card\..." path resolves and no search there finds anything.
bool CardInserted();

// Inserts or removes the card; false when the state could not be stored (no unit root, host error).
bool SetCardInserted(bool inserted);

}  // namespace fs
