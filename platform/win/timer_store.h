#pragma once
// Window timers in the table. A timer belongs to a window and fires in its owner thread's queue: the
// thread makes its WM_TIMER when it looks for messages and the timer is due (so a timer that came
// due several times meanwhile gives one WM_TIMER), and the next period starts then. Called with the
// table lock held.
#include <cstdint>
#include <optional>

#include "platform/win/win_table.h"

namespace win::detail {

// Arms (or re-arms, restarting its period) the timer `id` of the window.
bool ArmTimer(WinTable& table, std::uint16_t queue, Hwnd window, std::uint64_t id, std::uint32_t periodMs,
              std::uint64_t nowMs);
bool DisarmTimer(WinTable& table, Hwnd window, std::uint64_t id);
std::optional<std::uint32_t> ArmedTimerPeriod(WinTable& table, Hwnd window, std::uint64_t id);
void DisarmWindowTimers(WinTable& table, Hwnd window);

// When the queue's next timer is due; empty when it has none.
std::optional<std::uint64_t> NextTimerDue(const WinTable& table, std::uint16_t queue);

// The WM_TIMER of the queue's timer that has been due longest, if one is due now and matches the
// filter. With `remove` its next period starts.
std::optional<Message> TakeDueTimer(WinTable& table, std::uint16_t queue, std::uint64_t nowMs, Hwnd filter,
                                    bool remove);

}  // namespace win::detail
