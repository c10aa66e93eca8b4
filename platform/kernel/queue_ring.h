#pragma once
// The messages of a queue: a ring of fixed slots (length word + the largest message) in the
// table's queue heap. Called with the table lock held.
#include <cstdint>

#include "platform/kernel/unit_table.h"

namespace kernel::detail {

// Room for maxMessages messages of up to maxMessageSize bytes; false when the heap has none.
bool AllocateQueueStorage(UnitTable& table, QueueState& queue, std::uint32_t maxMessages, std::uint32_t maxMessageSize);
void ReleaseQueueStorage(UnitTable& table, Object& object);

// The length of the oldest message (the queue must not be empty).
std::uint32_t FrontLength(UnitTable& table, const QueueState& queue);

// Appends a message of at most maxMessageSize bytes to a queue that is not full.
void PushMessage(UnitTable& table, QueueState& queue, const void* data, std::uint32_t size);

// Removes the oldest message, copying it to `out` (room for FrontLength bytes).
void PopMessage(UnitTable& table, QueueState& queue, void* out);

}  // namespace kernel::detail
