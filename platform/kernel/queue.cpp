/*
 * Offers named message queues through handles whose kind fixes the direction. CreateQueue checks
 * the limits and reserves storage. ReadQueue and WriteQueue each hand a small step to
 * RunQueueStep, which resolves the handle, has the step tried again while it answers NotYet and
 * time is left, and wakes waiters after a success. Each attempt runs under the table lock, so a
 * check for room or content still holds when the message is copied.
 */
#include "platform/kernel/queue.h"

#include "platform/kernel/attachment.h"
#include "platform/kernel/blocking.h"
#include "platform/kernel/error.h"
#include "platform/kernel/objects.h"
#include "platform/kernel/queue_ring.h"

namespace kernel {
namespace {

using detail::Attempt;
using detail::HandleKind;
using detail::ObjectType;

constexpr std::uint32_t kMaxQueueMessages = 4096;
constexpr std::uint32_t kMaxQueueMessageSize = 65536;

// Runs a queue operation that may have to wait: `step` is tried under the lock until it is done.
template <class Step>
bool RunQueueStep(Handle end, HandleKind kind, std::uint32_t timeoutMs, Step&& step) {
  detail::UnitTable* table = detail::Table();
  if (!table) return false;
  detail::TableLock lock(*table);
  const detail::Blocked outcome = detail::Block(lock, timeoutMs, [&](detail::WatchList& watch) {
    // Resolved anew on each attempt, since the handle may have been closed between two of them.
    auto resolved = detail::ResolveTyped(*table, end, ObjectType::Queue);
    if (!resolved || resolved->kind != kind) {
      SetLastError(kErrorInvalidHandle);
      return Attempt::Failed;
    }
    // Watched before the step runs, so that a NotYet already has the queue to wait on.
    watch.Add(resolved->index);
    const Attempt result = step(*table, resolved->object->queue);
    // Both ends are handles on one object, so this reaches writers after a read and readers after
    // a write.
    if (result == Attempt::Done) detail::WakeWaitersOf(lock, resolved->index);
    return result;
  });
  if (outcome == detail::Blocked::TimedOut) SetLastError(kErrorTimeout);
  return outcome == detail::Blocked::Done;
}

}  // namespace

Handle CreateQueue(std::u16string_view name, const QueueOptions& options) {
  if (name.empty() || options.maxMessages == 0 || options.maxMessages > kMaxQueueMessages ||
      options.maxMessageSize == 0 || options.maxMessageSize > kMaxQueueMessageSize) {
    SetLastError(kErrorInvalidParameter);
    return kNoHandle;
  }
  detail::UnitTable* table = detail::Table();
  if (!table) return kNoHandle;
  detail::TableLock lock(*table);
  const HandleKind kind = options.end == QueueEnd::Read ? HandleKind::QueueRead : HandleKind::QueueWrite;
  return detail::CreateOrOpen(lock, ObjectType::Queue, detail::NameSpace::Queues, name, kind,
                              [&](detail::Object& object) {
                                object.queue.allowBroken = options.allowBroken;
                                // Sizes within the limits can still fail here, when the heap has
                                // no free run long enough.
                                if (detail::AllocateQueueStorage(*table, object.queue, options.maxMessages,
                                                                 options.maxMessageSize)) {
                                  return true;
                                }
                                SetLastError(kErrorNotEnoughMemory);
                                return false;
                              });
}

bool ReadQueue(Handle readEnd, void* buffer, std::uint32_t bufferSize, std::uint32_t* length,
               std::uint32_t timeoutMs) {
  return RunQueueStep(readEnd, HandleKind::QueueRead, timeoutMs, [&](detail::UnitTable& table, detail::QueueState& queue) {
    if (queue.count == 0) {
      // Messages left by writers that are gone are still delivered; a missing writer matters once
      // the queue is empty.
      if (!queue.allowBroken && queue.writers == 0) {
        SetLastError(kErrorPipeNotConnected);
        return Attempt::Failed;
      }
      return Attempt::NotYet;
    }
    const std::uint32_t size = detail::FrontLength(table, queue);
    // Set before the size check: a caller with a 10-byte buffer and a 40-byte message learns the
    // 40 and can try again, the message still in place.
    if (length) *length = size;
    if (size > bufferSize || (size != 0 && !buffer)) {
      SetLastError(kErrorInsufficientBuffer);
      return Attempt::Failed;
    }
    detail::PopMessage(table, queue, buffer);
    return Attempt::Done;
  });
}

bool WriteQueue(Handle writeEnd, const void* data, std::uint32_t size, std::uint32_t timeoutMs) {
  return RunQueueStep(writeEnd, HandleKind::QueueWrite, timeoutMs, [&](detail::UnitTable& table, detail::QueueState& queue) {
    if (size > queue.maxMessageSize || (size != 0 && !data)) {
      SetLastError(kErrorInsufficientBuffer);
      return Attempt::Failed;
    }
    // Comes before the check for room, so with no reader a full queue fails at once instead of
    // waiting.
    if (!queue.allowBroken && queue.readers == 0) {
      SetLastError(kErrorPipeNotConnected);
      return Attempt::Failed;
    }
    if (queue.count >= queue.maxMessages) return Attempt::NotYet;
    detail::PushMessage(table, queue, data, size);
    return Attempt::Done;
  });
}

}  // namespace kernel
