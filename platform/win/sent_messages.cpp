/*
 * Carries a message to a window of another thread and brings the procedure's result back. The
 * sender reserves a reply slot in its own queue and puts the request into the receiver's ring; the
 * receiver runs the procedure and fills the slot found by its send id. While it waits, the sender
 * keeps answering messages sent to itself, so two threads sending to each other do not block for
 * good. The table lock covers the bookkeeping and is let go while a procedure runs or a thread
 * waits.
 */
#include "platform/win/sent_messages.h"

#include <cstring>

#include "platform/kernel/clock.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/wait.h"
#include "platform/win/owner.h"
#include "platform/win/this_queue.h"
#include "platform/win/win_log.h"
#include "platform/win/window_procedure.h"
#include "platform/win/window_records.h"

namespace win::detail {
namespace {

// How often a sender without a time-out looks whether the receiver's process still runs.
constexpr std::uint32_t kLivenessCheckMs = 1000;

LResult RunProcedure(const StoredMessage& message) {
  // The procedure gets the address of this local copy in place of lParam, so the pointer is good
  // only until the procedure returns. Bytes beyond the payload are zero.
  alignas(8) std::uint8_t payload[kPayloadSize] = {};
  LParam lParam = static_cast<LParam>(message.lParam);
  if (message.payloadSize > 0) {
    std::memcpy(payload, message.payload, message.payloadSize);
    lParam = reinterpret_cast<LParam>(payload);
  }
  return CallWindowProcedure(message.window, message.id, static_cast<WParam>(message.wParam), lParam);
}

// Send id 0 marks a free slot, so looking for 0 finds room for a new send.
ReplySlot* FindReply(QueueRecord& queue, std::uint32_t sendId) {
  for (ReplySlot& slot : queue.replies) {
    if (slot.sendId == sendId) return &slot;
  }
  return nullptr;
}

// Gives up waiting (an answer that comes later finds no slot), unless the answer came just now.
std::optional<LResult> CancelReply(WinTable& table, QueueRef self, std::uint32_t sendId) {
  Locked lock(table);
  QueueRecord* queue = ResolveQueue(table, self);
  ReplySlot* slot = queue ? FindReply(*queue, sendId) : nullptr;
  if (!slot) return std::nullopt;
  std::optional<LResult> answer;
  // The answer may have come between the sender's last look and this lock; it is then returned
  // instead of being lost. The slot is freed either way.
  if (slot->ready) answer = static_cast<LResult>(slot->result);
  *slot = ReplySlot{};
  return answer;
}

// What the sender needs after the lock is let go: the id of its reply slot, its own wake event to
// wait on, and the receiver, whose process it checks during an endless wait.
struct Request {
  std::uint32_t sendId = 0;
  kernel::Handle wake = kernel::kNoHandle;
  Owner receiver{};
};

// Puts the request into the receiver's queue; empty when the window is gone or a queue is full.
std::optional<Request> Enqueue(WinTable& table, QueueRef self, Hwnd window, StoredMessage message) {
  // One lock covers all the checks and both writes. Nothing is changed until the window, the room
  // in the receiver's ring and a free reply slot are all certain, so a failure leaves nothing to
  // undo.
  Locked lock(table);
  const WindowRecord* record = ResolveLive(table, window);
  QueueRecord* mine = ResolveQueue(table, self);
  if (!record || !mine) return std::nullopt;
  QueueRecord& target = table.queues[record->queue];
  if (!target.inUse) return std::nullopt;
  if (target.sentCount == kSentCapacity) {
    DebugLine("SendMessage: thread " + std::to_string(target.owner.tid) + " has " + std::to_string(kSentCapacity) +
              " sent messages waiting; message " + Hex(message.id) + " not sent");
    return std::nullopt;
  }
  ReplySlot* slot = FindReply(*mine, 0);
  if (!slot) {
    DebugLine("SendMessage: " + std::to_string(kReplySlots) + " sends of this thread wait already; message " +
              Hex(message.id) + " not sent");
    return std::nullopt;
  }
  // When the count wraps to 0 it steps on to 1, because a slot with id 0 would count as free.
  if (++mine->nextSendId == 0) ++mine->nextSendId;
  *slot = ReplySlot{mine->nextSendId, 0, 0};
  message.hasSender = 1;
  message.senderQueue = self.index;
  // The generation lets the receiver notice that the sender's queue was freed, or taken by another
  // thread, before the answer was ready.
  message.senderGeneration = self.generation;
  message.sendId = mine->nextSendId;
  target.sent[(target.sentHead + target.sentCount) % kSentCapacity] = message;
  ++target.sentCount;
  lock.Wake(target.wake);
  return Request{message.sendId, mine->wake, record->owner};
}

}  // namespace

void AnswerSentMessages(QueueRef ref) {
  WinTable* table = Table();
  if (!table) return;
  for (;;) {
    StoredMessage message;
    {
      Locked lock(*table);
      // The queue is resolved afresh for each message, since the procedure run before may have
      // changed the table.
      QueueRecord* queue = ResolveQueue(*table, ref);
      if (!queue || queue->sentCount == 0) return;
      message = queue->sent[queue->sentHead];
      // The message leaves the ring before its procedure runs, so a procedure that sends, and so
      // comes back into this function, does not run it again.
      queue->sentHead = (queue->sentHead + 1) % kSentCapacity;
      --queue->sentCount;
    }
    // Runs without the lock, as the procedure may itself post or send, which takes the lock.
    const LResult result = RunProcedure(message);
    if (!message.hasSender) continue;
    Locked lock(*table);
    QueueRecord* sender = ResolveQueue(*table, QueueRef{message.senderQueue, message.senderGeneration});
    if (!sender) continue;
    ReplySlot* slot = FindReply(*sender, message.sendId);
    // Without a slot the sender has given up waiting, and the result is dropped.
    if (!slot || slot->ready) continue;
    slot->ready = 1;
    slot->result = result;
    lock.Wake(sender->wake);
  }
}

bool SendToWindow(Hwnd window, std::uint32_t id, WParam wParam, LParam lParam, const void* payload,
                  std::uint32_t payloadSize, std::uint32_t timeoutMs, LResult* result) {
  WinTable* table = Table();
  if (!table) return false;
  const StoredMessage message = MakeMessage(window, id, wParam, lParam, payload, payloadSize);
  bool ownWindow = false;
  {
    Locked lock(*table);
    const WindowRecord* record = ResolveLive(*table, window);
    if (!record) return false;
    ownWindow = SameThread(record->owner, CurrentOwner());
  }
  if (ownWindow) {
    // A window of the calling thread is served by a direct call; no time-out applies and no reply
    // slot is used.
    const LResult answer = RunProcedure(message);
    if (result) *result = answer;
    return true;
  }
  // The sender needs a queue of its own, because the reply slot and the wake event belong to it.
  const auto self = ThisThreadQueue();
  if (!self) return false;
  const auto request = Enqueue(*table, *self, window, message);
  if (!request) return false;

  const std::uint64_t end = kernel::UnitMilliseconds() + timeoutMs;
  for (;;) {
    // The same event signals new messages and replies, so a wake does not tell which came. Each
    // round therefore first answers what was sent here and then looks at the slot.
    AnswerSentMessages(*self);
    {
      Locked lock(*table);
      QueueRecord* mine = ResolveQueue(*table, *self);
      ReplySlot* slot = mine ? FindReply(*mine, request->sendId) : nullptr;
      if (!slot) return false;
      if (slot->ready) {
        if (result) *result = static_cast<LResult>(slot->result);
        *slot = ReplySlot{};
        return true;
      }
    }
    // A time-out ends at a unit-clock time, so a clock moved on since it was read is not missed.
    std::uint32_t woken = kernel::kWaitFailed;
    if (timeoutMs == kernel::kInfinite) {
      // The wait is cut into pieces of 1000 ms so that this check comes round again; otherwise a
      // receiver whose process has ended would hold the sender forever.
      if (!OwnerProcessAlive(request->receiver)) break;
      woken = kernel::WaitForObject(request->wake, kLivenessCheckMs);
    } else {
      // The slot was looked at before this test, so even a time-out of 0 gets one look at it.
      if (kernel::UnitMilliseconds() >= end) break;
      woken = kernel::WaitForAnyUntil({&request->wake, 1}, end);
    }
    if (woken == kernel::kWaitFailed) break;
  }
  // Every break from the loop leads here, so a send that is given up does not keep its reply slot.
  // An answer that came at the last moment still counts as success.
  const auto lateAnswer = CancelReply(*table, *self, request->sendId);
  if (lateAnswer && result) *result = *lateAnswer;
  return lateAnswer.has_value();
}

}  // namespace win::detail
