#pragma once
// The window timers of Movix's touch handling, on the program window (the unit clock drives them).
#include <cstdint>

#include "framework/app_state.h"
#include "movix/frame_rules.h"
#include "platform/win/timers.h"

namespace movix {

inline constexpr std::uintptr_t TIMER_UNFREEZE = 4;
inline constexpr std::uint32_t LONG_PRESS_MS = 1000;
inline constexpr std::uint32_t BAR_TIMEOUT_MS = 8000;
inline constexpr std::uint32_t UNFREEZE_MS = 1000;

inline void StartTouchTimer(std::uintptr_t id, std::uint32_t periodMs) {
  win::SetWindowTimer(App().MainWindow, id, periodMs);
}
inline void KillTouchTimer(std::uintptr_t id) { win::KillWindowTimer(App().MainWindow, id); }

}  // namespace movix
