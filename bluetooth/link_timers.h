#pragma once
// The timers of the links, calls and device lists (the table's ids in bt_timers.h): the pairing
// and search limits, the connection wait, the paired list's queries, the call clock and the call
// notices to the microcontroller, the way back to idle after a call, the ready notice, the music
// link's drop for the mirror box, and the automatic reconnection of the phone last connected. Each
// runs on the window thread.
#include <cstdint>

namespace bluetooth {

// The handler of a link timer; false for an id that is none of them.
bool OnLinkTimer(std::uint32_t id);

// Timer 31: with the option of the automatic reconnection (or the mirror box as the source) and the
// hands-free link down, "df" to the phone last connected; the replies then connect hands-free and
// music in turn.
void AutoReconnect();

}  // namespace bluetooth
