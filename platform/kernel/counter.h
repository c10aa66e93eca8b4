#pragma once
// Counters of the unit: a 64-bit value that steps by one. Each handle remembers the value it took
// last (at its open, a read or a wait); a wait on the handle ends while the counter differs from
// that value and takes the new one. So any number of handles in any processes wait at once, each
// sees every step (several steps between two waits end one wait), and none is lost between a read
// and the next wait.
#include <cstdint>
#include <string_view>

#include "platform/kernel/handle.h"

namespace kernel {

// Creates a counter at 0, or opens the one of that name (kErrorAlreadyExists). A permanent counter
// lives as long as the unit, also when no handle is open. kNoHandle on failure.
Handle CreateCounter(std::u16string_view name, bool permanent);

// Opens an existing named counter; kNoHandle (kErrorFileNotFound) when there is none.
Handle OpenCounter(std::u16string_view name);

// Adds one and wakes every waiter.
bool StepCounter(Handle counter);

// The value now; the handle takes it.
bool ReadCounter(Handle counter, std::uint64_t* value);

}  // namespace kernel
