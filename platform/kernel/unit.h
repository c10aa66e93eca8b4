#pragma once
#include <cstdint>

namespace kernel {

// A unit is chosen by its root folder (fs::UnitRoot()): its named objects, handles and processes
// belong to it alone, so units with different roots never meet. Its running state lives in
// <root>/run/kernel/. A process attaches to the unit of fs::UnitRoot() on its first call of this
// library, or explicitly.

// Makes the unit anew (the boot): removes the old running state, then attaches. Processes of an
// old unit keep the old state and no longer meet the new one.
bool BootUnit();

// Attaches to the unit, making it when the root has none yet.
bool AttachUnit();

// Leaves the unit: unmaps this process's views, closes its start gates, stops its keeper. Handles
// are not closed (they belong to the unit, not the process).
void DetachUnit();
bool IsAttached();

// A number that changes whenever this process attaches to a unit anew (0 while detached): what a
// library caches of the unit (a mapped table, opened handles) is valid only while it stays the same.
std::uint32_t UnitAttachment();

// Makes this process the unit's keeper, which notices processes ending (their exit codes,
// abandoned mutexes, signalled process handles). The boot and test fixtures run it; a start of a
// process runs it when no process of the unit does. True when a keeper runs.
bool RunKeeper();

// Ends every process the unit started (except the caller), waits for their ends, and detaches.
void ShutdownUnit();

// The number of threads of the unit blocked in a wait or sleep (to tell that a thread is waiting).
std::uint32_t BlockedThreadCount();

// Whether the thread with the host id `threadId` is blocked in a wait or sleep of the unit (to tell
// that it can go on only when an object changes or the clock moves).
bool ThreadIsBlocked(std::uint32_t threadId);

}  // namespace kernel
