#pragma once
// Taking windows and queues out of the table when their owners are gone. Called with the table lock
// held.
#include <cstdint>

#include "platform/win/table_access.h"

namespace win::detail {

// Takes the window's record out: activation passes on (the window itself is not told), its timers
// stop, a pen press it holds is dropped, its message box record goes.
void DiscardWindow(Locked& lock, std::uint16_t index);

// The windows and the queue of a thread that ends.
void DiscardThread(Locked& lock, const Owner& owner);

// The windows and queues of processes that ended (killed, crashed, or left without cleaning up).
void SweepDeadOwners(Locked& lock);

}  // namespace win::detail
