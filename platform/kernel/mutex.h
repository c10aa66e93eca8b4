#pragma once
#include <string_view>

#include "platform/kernel/handle.h"

namespace kernel {

// Creates a mutex (owned by the calling thread when `initiallyOwned`), or opens the one of that
// name as it is (last error kErrorAlreadyExists; `initiallyOwned` is then ignored). A mutex is
// taken with a wait, recursively by its owner; when its owner thread or process ends holding it,
// the next wait that takes it returns kWaitAbandoned.
Handle CreateMutex(std::u16string_view name, bool initiallyOwned);
Handle OpenMutex(std::u16string_view name);

// Releases one level of the caller's ownership; false (kErrorNotOwner) when the caller does not
// own it.
bool ReleaseMutex(Handle mutex);

}  // namespace kernel
