#pragma once
// The alert of the main menu: after certain taps the icon's bubble rises out from behind it, stays
// about three seconds and sinks back (the type-4 source first waits five seconds and runs only if
// its flag is still set); the linked-phone source shows the popup box instead.

#include <array>
#include <cstdint>
#include <span>

namespace setting {

inline constexpr std::uint32_t ALERT_RISE_MS = 3000;
inline constexpr std::uint32_t ALERT_WAIT_MS = 5000;

// The lift rows by the alerted id: the dock, the upper panel rows (ids 8..19) whose bubble drops,
// and the bottom panel row (ids 20..25).
struct AlertRows {
  std::span<const int> rising;
  std::span<const int> falling;
  bool dropping;
};
AlertRows AlertRowsOf(std::uint32_t id);

// Clears the alert (id, ticks, running, lift, popup and the row steps).
void ClearAlert();

// One paint's step of a running alert (AlertId not 0): draws the bubble or asks for the popup, and
// asks for the next paint.
void RunAlert(std::uint16_t* buffer);

// The popup box with its icon, title and message.
void DrawMainMenuPopup(std::uint16_t* buffer);

}  // namespace setting
