#pragma once
// Window timers: WM_TIMER with the timer's id in wParam, in the window owner's queue, every period
// of the unit clock (so a test's clock drives them).
#include <cstdint>
#include <optional>

#include "platform/win/messages.h"

namespace win {

// Periods below this are raised to it.
inline constexpr std::uint32_t kMinimumTimerPeriodMs = 10;

// Arms the timer `id` of a window of this process, from any of its threads; arming an armed id
// restarts its period. The period counts from now; a WM_TIMER that was due several times before the
// owner looked comes once. Returns the id (1 for id 0), or 0 for no window or a window of another
// process (a debug line).
std::uintptr_t SetWindowTimer(Hwnd window, std::uintptr_t id, std::uint32_t periodMs);

// Stops a timer: no WM_TIMER of it is taken afterwards. False when it was not armed.
bool KillWindowTimer(Hwnd window, std::uintptr_t id);

// The period of an armed timer of a window; none when it is not armed.
std::optional<std::uint32_t> WindowTimerPeriod(Hwnd window, std::uintptr_t id);

}  // namespace win
