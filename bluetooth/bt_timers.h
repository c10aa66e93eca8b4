#pragma once
// BlueTooth's window timers, set and killed on its window found each time by its title
// "Bluetooth" (any thread of the process may arm one; they fire on the window thread), and the
// dispatcher the window procedure calls for each timer message.
#include <cstdint>

namespace bluetooth {

enum BtTimer : std::uint32_t {
  TIMER_LONG_PRESS = 1,
  TIMER_PAIRING_LIMIT = 2,
  TIMER_PAIR_FAILED = 3,
  TIMER_CONNECT_WAIT = 4,
  TIMER_CONNECTED_ROW = 5,
  TIMER_LIST_AGAIN = 6,
  TIMER_PAIRED = 7,
  TIMER_HANGUP_NOTICE = 8,
  TIMER_MIRROR_DROP = 9,
  TIMER_CALL_CLOCK = 10,
  TIMER_PHONEBOOK_PAGE = 11,
  TIMER_AUTO_PLAY = 12,
  TIMER_CALL_NOTICE = 13,
  TIMER_LIST_QUERY = 14,
  TIMER_HANGUP_REPEAT = 15,
  TIMER_PAIR_GUARD = 16,
  TIMER_MUSIC_KEY = 17,
  TIMER_SEARCH_LIMIT = 18,
  TIMER_DATA_GIVE_UP = 20,
  TIMER_CALL_KEY = 21,
  TIMER_ENTER_MAIN = 24,
  TIMER_MODULE_RESET = 25,
  TIMER_HID_GIVE_UP = 26,
  TIMER_HID_ALONE_GIVE_UP = 28,
  TIMER_MIRROR_STATE = 29,
  TIMER_AUTO_CONNECT = 31,
  TIMER_READY_NOTICE = 32,
  TIMER_START_HANDSHAKE = 33,
  TIMER_MUSIC_DROP = 35,
  TIMER_MIRROR_SOURCE = 36,
  TIMER_PROMPT_REPEAT = 37,
  TIMER_UPLOAD_FRAME = 38,
  TIMER_UPLOAD_START = 39,
  TIMER_UPLOAD_CONFIRM = 40,
  TIMER_HANDSHAKE_STEP = 45,
  TIMER_TRACK_QUERY = 46,
};

void SetBtTimer(std::uint32_t id, std::uint32_t periodMs);
void KillBtTimer(std::uint32_t id);

// A timer with its armed flag: armed (and the flag set) only while the flag is clear, so a second
// event neither restarts nor doubles it; killed (and the flag cleared) only while it is set.
void ArmOnce(std::uint32_t& armed, std::uint32_t id, std::uint32_t periodMs);
void KillArmed(std::uint32_t& armed, std::uint32_t id);

// The window procedure's hook: OnAppTimer, then for timer 31 the automatic reconnection.
void OnTimerMessage(std::uint32_t id);
// One case per timer; an id without a case does nothing.
void OnAppTimer(std::uint32_t id);

}  // namespace bluetooth
