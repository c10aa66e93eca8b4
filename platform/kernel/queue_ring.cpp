/*
 * Stores queue messages in a circle of equal slots cut from the shared queue heap. A queue first
 * reserves a run of granules; Slot then turns a position into an address there for push, pop and
 * FrontLength. The content is described by head and count alone, and none of the three checks for
 * full or empty, so the caller must.
 */
#include "platform/kernel/queue_ring.h"

#include <cstring>
#include <span>

#include "platform/kernel/run_bitmap.h"

namespace kernel::detail {
namespace {

// The message part is rounded up to a multiple of 4, which keeps the length words aligned alike: 5
// bytes make a slot of 12.
std::uint64_t SlotStride(const QueueState& queue) { return sizeof(std::uint32_t) + ((queue.maxMessageSize + 3u) & ~3u); }

// Accepts positions past the end: with 16 slots, head 14 and count 3, a push goes to 17 % 16, slot
// 1.
std::uint8_t* Slot(UnitTable& table, const QueueState& queue, std::uint32_t position) {
  const std::uint64_t offset = std::uint64_t{queue.heapGranule} * kQueueHeapGranule +
                               std::uint64_t{position % queue.maxMessages} * SlotStride(queue);
  return table.queueHeap + offset;
}

std::span<std::uint8_t> HeapMap(UnitTable& table) { return {table.header.queueHeapMap, sizeof table.header.queueHeapMap}; }

}  // namespace

bool AllocateQueueStorage(UnitTable& table, QueueState& queue, std::uint32_t maxMessages, std::uint32_t maxMessageSize) {
  // SlotStride reads maxMessageSize, so the sizes are stored before the byte count is worked out.
  queue.maxMessages = maxMessages;
  queue.maxMessageSize = maxMessageSize;
  const std::uint64_t bytes = std::uint64_t{maxMessages} * SlotStride(queue);
  const std::uint64_t granules = (bytes + kQueueHeapGranule - 1) / kQueueHeapGranule;
  if (granules > kQueueHeapGranules) return false;
  auto first = AllocateRun(HeapMap(table), static_cast<std::uint32_t>(granules));
  if (!first) return false;
  queue.heapGranule = *first;
  queue.heapGranules = static_cast<std::uint32_t>(granules);
  return true;
}

void ReleaseQueueStorage(UnitTable& table, Object& object) {
  QueueState& queue = object.queue;
  if (queue.heapGranules != 0) FreeRun(HeapMap(table), queue.heapGranule, queue.heapGranules);
  // Zero marks the storage as given back, so a second release frees nothing.
  queue.heapGranules = 0;
}

std::uint32_t FrontLength(UnitTable& table, const QueueState& queue) {
  std::uint32_t length = 0;
  std::memcpy(&length, Slot(table, queue, queue.head), sizeof length);
  return length;
}

void PushMessage(UnitTable& table, QueueState& queue, const void* data, std::uint32_t size) {
  std::uint8_t* slot = Slot(table, queue, queue.head + queue.count);
  std::memcpy(slot, &size, sizeof size);
  if (size != 0) std::memcpy(slot + sizeof size, data, size);
  ++queue.count;
}

void PopMessage(UnitTable& table, QueueState& queue, void* out) {
  const std::uint32_t length = FrontLength(table, queue);
  if (length != 0) std::memcpy(out, Slot(table, queue, queue.head) + sizeof length, length);
  queue.head = (queue.head + 1) % queue.maxMessages;
  --queue.count;
}

}  // namespace kernel::detail
