#pragma once
// BlueTooth's window timers, set and killed on its window found each time by its title
// "Bluetooth" (any thread of the process may arm one; they fire on the window thread), and the
// dispatcher the window procedure calls for each timer message.
#include <cstdint>

namespace bluetooth {

enum BtTimer : std::uint32_t {
  TIMER_HANGUP_NOTICE = 8,
  TIMER_MIRROR_DROP = 9,
  TIMER_HANGUP_REPEAT = 15,
  TIMER_MUSIC_KEY = 17,
  TIMER_CALL_KEY = 21,
  TIMER_ENTER_MAIN = 24,
  TIMER_MODULE_RESET = 25,
  TIMER_MIRROR_STATE = 29,
  TIMER_AUTO_CONNECT = 31,
  TIMER_READY_NOTICE = 32,
  TIMER_START_HANDSHAKE = 33,
  TIMER_MUSIC_DROP = 35,
  TIMER_HANDSHAKE_STEP = 45,
};

void SetBtTimer(std::uint32_t id, std::uint32_t periodMs);
void KillBtTimer(std::uint32_t id);

// The window procedure's hook: OnAppTimer, then what timer 31 adds (with its issue).
void OnTimerMessage(std::uint32_t id);
// One case per timer; an id without a case does nothing.
void OnAppTimer(std::uint32_t id);

}  // namespace bluetooth
