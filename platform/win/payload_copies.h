#pragma once
// A message that carries data for its lParam (a device-change header) brings a copy of it along;
// the receiving thread keeps the copy where lParam can point at it while the message is dispatched.
#include "platform/win/win_table.h"

namespace win::detail {

// The message's lParam in this thread: the address of a copy of its payload, kept for the next
// 15 messages this thread takes (enough for dispatches that run message loops of their own), or
// the lParam as posted when it has none.
LParam KeepPayload(const StoredMessage& message);

}  // namespace win::detail
