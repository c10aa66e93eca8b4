#pragma once
// Ownership of the unit's mutexes: a thread owns a mutex, recursively; a mutex whose owner ended
// is abandoned, and its next owner is told so. Called with the table lock held.
#include <cstdint>
#include <optional>

#include "platform/kernel/table_lock.h"

namespace kernel::detail {

enum class Acquired { No, Yes, Abandoned };

// Takes the mutex for the calling thread when it is free or already the caller's.
Acquired TryAcquireMutex(TableLock& lock, std::uint16_t index);

// Releases every mutex held by the process (or only by one of its threads), marking them
// abandoned and waking their waiters.
void AbandonMutexes(TableLock& lock, std::int32_t pid, std::optional<std::int32_t> tid);

}  // namespace kernel::detail
