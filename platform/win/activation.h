#pragma once
// The active window (which is the foreground window) and its WM_ACTIVATE notices. Called with the
// table lock held. Notices are posted to the owner threads' queues in the order the changes happen,
// so a thread always sees its window's activations in order.
#include <cstdint>
#include <optional>

#include "platform/win/table_access.h"

namespace win::detail {

// Makes `next` (or no window) the active one: the window that loses it gets WM_ACTIVATE with
// WA_INACTIVE (unless `tellLeaving` is false: it is going away), the new one WM_ACTIVATE with `how`
// and comes to the front of its band. Nothing happens when `next` is active already.
void ChangeActive(Locked& lock, Hwnd next, WParam how, bool tellLeaving = true);

// The window at `leaving` no longer takes activation (hidden, disabled, going away): when it is the
// active one, the next shown, enabled top-level window in z-order that may be activated becomes
// active, or none.
void PassActivationOn(Locked& lock, std::uint16_t leaving, bool tellLeaving = true);

// A shown, enabled top-level window that does not have WS_EX_NOACTIVATE.
bool TakesActivation(const WindowRecord& record);

}  // namespace win::detail
