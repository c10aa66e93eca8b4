#pragma once
// ParseModuleData: every received chunk goes through the RecvRing into the reply framing, and each
// complete reply to the handler of its code, tested in the order below. A code whose handler has
// not come yet, an unknown code and a reply too short for its fields are dropped.
#include <cstdint>

#include "bluetooth/module/reply_framing.h"

namespace bluetooth {

// The window handle is handed on unused. Takes at most what the ring has room for: the caller
// reads no more than that (CommRecvTread reads at most the ring's free space).
void ParseModuleData(std::uintptr_t window, const std::uint8_t* bytes, std::uint32_t count);

// The framing state of the receive thread (tests look at it and clear it).
ReplyFramer& ModuleReplyFramer();

}  // namespace bluetooth
