#pragma once
// The calling thread's message queue. It is made on the thread's first use of windows or messages
// and taken out, with the thread's windows, when the thread ends.
#include <optional>

#include "platform/win/queue_store.h"

namespace win::detail {

// The queue, made when the thread has none yet; empty (with a debug line) when it cannot be.
std::optional<QueueRef> ThisThreadQueue();

// The queue when the thread has one.
std::optional<QueueRef> ExistingThreadQueue();

}  // namespace win::detail
