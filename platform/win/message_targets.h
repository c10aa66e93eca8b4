#pragma once
// Posts and sends that carry a payload for lParam, and the windows a broadcast reaches.
#include <vector>

#include "platform/win/table_access.h"

namespace win::detail {

// Every live top-level window, front first (windows of ended processes are taken out first).
std::vector<Hwnd> BroadcastTargets(Locked& lock);

// As PostMessageTo and SendMessageWithTimeout; each receiver's lParam points at its own copy of the
// payload (at most kPayloadSize bytes) while it handles the message.
bool PostWithPayload(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam, const void* payload,
                     std::uint32_t payloadSize);
bool SendWithPayload(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam, const void* payload,
                     std::uint32_t payloadSize, std::uint32_t timeoutMs, LResult* result);

}  // namespace win::detail
