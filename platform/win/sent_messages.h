#pragma once
// Messages sent to another thread: the sender's request waits in the receiver's queue, the receiver
// runs the procedure and hands the result back into the sender's reply slot.
#include "platform/win/queue_store.h"

namespace win::detail {

// Runs the procedures of every message sent to this thread's queue and answers the senders.
void AnswerSentMessages(QueueRef queue);

// Sends to a window (not kBroadcast) with a payload for lParam; see SendMessageWithTimeout.
bool SendToWindow(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam, const void* payload,
                  std::uint32_t payloadSize, std::uint32_t timeoutMs, LResult* result);

}  // namespace win::detail
