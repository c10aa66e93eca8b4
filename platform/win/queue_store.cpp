/*
 * Claims, finds and frees the threads' queue slots in the window table, and builds and appends
 * posted messages. A slot is referred to by index and generation, so a reference kept from an
 * earlier use stops resolving once the slot is freed or claimed again. Posted messages form a ring
 * described by a head and a count. Posting to a window resolves it, builds the message and hands
 * it to the queue whose index the window's record holds, and the thread is then woken through the
 * lock.
 */
#include "platform/win/queue_store.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/kernel/clock.h"
#include "platform/win/owner.h"
#include "platform/win/win_log.h"
#include "platform/win/window_records.h"

namespace win::detail {

QueueRecord* ResolveQueue(WinTable& table, QueueRef ref) {
  // The index is checked before the array is touched, so a reference with an index out of range
  // gives null.
  if (ref.index >= kMaxQueues) return nullptr;
  QueueRecord& queue = table.queues[ref.index];
  return queue.inUse && queue.generation == ref.generation ? &queue : nullptr;
}

std::optional<std::uint16_t> FindQueue(const WinTable& table, const Owner& owner) {
  for (std::uint16_t i = 0; i < kMaxQueues; ++i) {
    if (table.queues[i].inUse && SameThread(table.queues[i].owner, owner)) return i;
  }
  return std::nullopt;
}

std::optional<QueueRef> AddQueue(WinTable& table, const Owner& owner, kernel::Handle wake) {
  for (std::uint16_t i = 0; i < kMaxQueues; ++i) {
    QueueRecord& queue = table.queues[i];
    if (queue.inUse) continue;
    // The generation is read before the memset wipes the record, then put back one higher. After
    // 65535 the sum wraps to 0 and 1 is used instead, so a claimed slot never has generation 0.
    const std::uint16_t generation = static_cast<std::uint16_t>(queue.generation + 1);
    std::memset(static_cast<void*>(&queue), 0, sizeof queue);
    queue.generation = generation == 0 ? 1 : generation;
    queue.inUse = 1;
    queue.owner = owner;
    queue.wake = wake;
    return QueueRef{i, queue.generation};
  }
  DebugLine("no room for another thread's message queue (" + std::to_string(kMaxQueues) + " in use)");
  return std::nullopt;
}

void FreeQueue(Locked& lock, std::uint16_t index) {
  QueueRecord& queue = lock.table().queues[index];
  // A second call does nothing, so the event is not handed over for closing twice. The generation
  // stays in the freed record because AddQueue counts on from it.
  if (!queue.inUse) return;
  lock.CloseLater(queue.wake);
  queue.inUse = 0;
  queue.wake = kernel::kNoHandle;
  queue.count = queue.sentCount = 0;
}

StoredMessage MakeMessage(Hwnd window, std::uint32_t id, WParam wParam, LParam lParam, const void* payload,
                          std::uint32_t payloadSize) {
  StoredMessage message{};
  message.window = window;
  message.id = id;
  message.wParam = wParam;
  message.lParam = lParam;
  message.time = kernel::TickCount();
  if (payload && payloadSize > 0) {
    // A payload longer than kPayloadSize is cut without a message. Size 0 means there is no
    // payload, and the receiver then gets lParam as it was given.
    message.payloadSize = static_cast<std::uint8_t>(std::min<std::uint32_t>(payloadSize, kPayloadSize));
    std::memcpy(message.payload, payload, message.payloadSize);
  }
  return message;
}

bool PostToQueue(Locked& lock, std::uint16_t index, const StoredMessage& message) {
  QueueRecord& queue = lock.table().queues[index];
  if (!queue.inUse) return false;
  // Looks at the newest entry alone, so the order against other messages holds: move, button, move
  // stay three entries. This comes before the check for a full queue, so a move can still replace
  // a move when there is no room left.
  if (message.id == WM_MOUSEMOVE && queue.count > 0) {
    StoredMessage& last = queue.posted[(queue.head + queue.count - 1) % kQueueCapacity];
    if (last.id == WM_MOUSEMOVE && last.window == message.window) {
      last = message;
      lock.Wake(queue.wake);
      return true;
    }
  }
  if (queue.count == kQueueCapacity) {
    DebugLine("message queue of thread " + std::to_string(queue.owner.tid) + " is full: message " +
              Hex(message.id) + " dropped");
    return false;
  }
  // The ring wraps by the remainder: with a capacity of 8, head 6 and count 3, the newest entry is
  // in slot 0 and the next goes into slot 1.
  queue.posted[(queue.head + queue.count) % kQueueCapacity] = message;
  ++queue.count;
  lock.Wake(queue.wake);
  return true;
}

bool PostToWindow(Locked& lock, Hwnd window, std::uint32_t id, WParam wParam, LParam lParam, const void* payload,
                  std::uint32_t payloadSize) {
  WindowRecord* record = ResolveLive(lock.table(), window);
  if (!record) return false;
  return PostToQueue(lock, record->queue, MakeMessage(window, id, wParam, lParam, payload, payloadSize));
}

}  // namespace win::detail
