#pragma once
// The module's music replies: MR (repeat and shuffle), MP (the track's texts, numbers, profile
// version and status) and MS (the play state), with the automatic play (timer 12) and the track
// query (timer 46).
#include "bluetooth/module/reply_fields.h"

namespace bluetooth {

void OnReplyMR(ReplyBytes line);
void OnReplyMP(ReplyBytes line);
void OnReplyMS(ReplyBytes line);

// Timer 12: "mp" when it was asked for, or when nothing plays on the Bluetooth music source, the
// user did not pause and the music link is up.
void OnAutoPlayTimer();
// Timer 46: "mt", once.
void OnTrackQueryTimer();

}  // namespace bluetooth
