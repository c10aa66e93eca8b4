// Taking messages off the calling thread's queue, waiting for them, and dispatching them.
#include <algorithm>
#include <optional>
#include <span>

#include "platform/kernel/clock.h"
#include "platform/kernel/wait.h"
#include "platform/win/message_queue.h"
#include "platform/win/payload_copies.h"
#include "platform/win/sent_messages.h"
#include "platform/win/this_queue.h"
#include "platform/win/timer_store.h"
#include "platform/win/win_log.h"
#include "platform/win/window_procedure.h"
#include "platform/win/window_records.h"

namespace win {
namespace {

struct Filter {
  Hwnd window;
  std::uint32_t first;
  std::uint32_t last;

  bool Takes(Hwnd target, std::uint32_t id) const {
    if (window != kNoWindow && target != window) return false;
    return (first == 0 && last == 0) || (id >= first && id <= last);
  }
};

// The first posted message the filter takes; messages whose window has gone meanwhile are dropped
// on the way.
std::optional<Message> TakePosted(detail::WinTable& table, detail::QueueRecord& queue, const Filter& filter,
                                  bool remove) {
  std::uint32_t i = 0;
  while (i < queue.count) {
    const std::uint32_t slot = (queue.head + i) % detail::kQueueCapacity;
    const detail::StoredMessage stored = queue.posted[slot];
    const bool gone = stored.window != kNoWindow && !detail::ResolveLive(table, stored.window);
    const bool taken = !gone && filter.Takes(stored.window, stored.id);
    if (gone || (taken && remove)) {
      // Close the gap: the messages behind move up one place.
      for (std::uint32_t j = i; j + 1 < queue.count; ++j) {
        queue.posted[(queue.head + j) % detail::kQueueCapacity] =
            queue.posted[(queue.head + j + 1) % detail::kQueueCapacity];
      }
      --queue.count;
    } else {
      ++i;
    }
    if (taken) {
      return Message{stored.window, stored.id, static_cast<WParam>(stored.wParam), detail::KeepPayload(stored),
                     stored.time};
    }
  }
  return std::nullopt;
}

std::optional<Message> TakeNext(detail::WinTable& table, detail::QueueRef ref, const Filter& filter, bool remove) {
  detail::Locked lock(table);
  detail::QueueRecord* queue = detail::ResolveQueue(table, ref);
  if (!queue) return std::nullopt;
  if (auto posted = TakePosted(table, *queue, filter, remove)) return posted;
  if (queue->quit && filter.Takes(filter.window, WM_QUIT)) {
    Message quit{kNoWindow, WM_QUIT, static_cast<WParam>(queue->quitCode), 0, kernel::TickCount()};
    if (remove) queue->quit = 0;
    return quit;
  }
  if (filter.first != 0 || filter.last != 0) {
    if (!filter.Takes(filter.window, WM_TIMER)) return std::nullopt;
  }
  return detail::TakeDueTimer(table, ref.index, kernel::UnitMilliseconds(), filter.window, remove);
}

// What a wait must know about the queue: whether something can be taken now, and else when the
// next timer comes due.
struct QueueState {
  bool ready = false;
  std::optional<std::uint64_t> nextDue;
  kernel::Handle wake = kernel::kNoHandle;
};

std::optional<QueueState> LookAtQueue(detail::WinTable& table, detail::QueueRef ref) {
  detail::Locked lock(table);
  const detail::QueueRecord* queue = detail::ResolveQueue(table, ref);
  if (!queue) return std::nullopt;
  QueueState state;
  state.wake = queue->wake;
  state.nextDue = detail::NextTimerDue(table, ref.index);
  state.ready = queue->count > 0 || queue->quit || queue->sentCount > 0 ||
                (state.nextDue && *state.nextDue <= kernel::UnitMilliseconds());
  return state;
}

}  // namespace

bool PeekQueue(Message* message, Hwnd window, std::uint32_t first, std::uint32_t last, std::uint32_t flags) {
  detail::WinTable* table = detail::Table();
  const auto queue = detail::ThisThreadQueue();
  if (!table || !queue) return false;
  detail::AnswerSentMessages(*queue);
  const auto taken = TakeNext(*table, *queue, Filter{window, first, last}, (flags & PM_REMOVE) != 0);
  if (!taken) return false;
  if (message) *message = *taken;
  return true;
}

int NextMessage(Message* message, Hwnd window, std::uint32_t first, std::uint32_t last) {
  for (;;) {
    Message taken;
    if (PeekQueue(&taken, window, first, last, PM_REMOVE)) {
      if (message) *message = taken;
      return taken.id == WM_QUIT ? 0 : 1;
    }
    if (!detail::ThisThreadQueue()) {
      detail::DebugLine("NextMessage: this thread can have no message queue");
      return -1;
    }
    WaitForMessage(kernel::kInfinite);
  }
}

std::uint32_t WaitForMessageOrObjects(std::span<const kernel::Handle> objects, std::uint32_t timeoutMs) {
  if (objects.size() > kMaxMessageWaitObjects) {
    detail::DebugLine("WaitForMessageOrObjects: more than seven objects");
    return kernel::kWaitFailed;
  }
  detail::WinTable* table = detail::Table();
  const auto queue = detail::ThisThreadQueue();
  if (!table || !queue) return kernel::kWaitFailed;
  const std::uint32_t messageReady = kernel::kWaitObject0 + static_cast<std::uint32_t>(objects.size());
  // The objects are waited on with the queue's wake event behind them, in one list.
  kernel::Handle list[kernel::kMaxWaitHandles];
  std::copy(objects.begin(), objects.end(), list);
  // The wait ends at unit-clock times, not after spans: the clock (a test's clock too) may move on
  // past a timer's time between the look at the queue and the wait, and the wait then ends at once
  // rather than a whole span after the timer was due.
  std::optional<std::uint64_t> end;
  if (timeoutMs != kernel::kInfinite) end = kernel::UnitMilliseconds() + timeoutMs;
  for (;;) {
    detail::AnswerSentMessages(*queue);
    const auto state = LookAtQueue(*table, *queue);
    if (!state) return kernel::kWaitFailed;
    // Objects come before messages, as in the list.
    if (!objects.empty()) {
      const std::uint32_t now = kernel::WaitForAny(objects, 0);
      if (now != kernel::kWaitTimeout) return now;
    }
    if (state->ready) return messageReady;
    if (end && kernel::UnitMilliseconds() >= *end) return kernel::kWaitTimeout;
    std::optional<std::uint64_t> wakeAt = end;
    if (state->nextDue && (!wakeAt || *state->nextDue < *wakeAt)) wakeAt = state->nextDue;
    list[objects.size()] = state->wake;
    const std::uint32_t woken = kernel::WaitForAnyUntil(std::span(list, objects.size() + 1), wakeAt);
    if (woken == kernel::kWaitFailed) {
      detail::DebugLine("WaitForMessageOrObjects: the queue's event or an object cannot be waited on");
      return kernel::kWaitFailed;
    }
    // The wake event (in the message's place) or a timer's time: look at the queue again.
    if (woken != messageReady && woken != kernel::kWaitTimeout) return woken;
  }
}

bool WaitForMessage(std::uint32_t timeoutMs) {
  return WaitForMessageOrObjects({}, timeoutMs) == kernel::kWaitObject0;
}

bool TranslateKeys(const Message&) { return false; }

LResult DispatchToWindow(const Message& message) {
  if (message.window == kNoWindow) return 0;
  return detail::CallWindowProcedure(message.window, message.id, message.wParam, message.lParam);
}

void PostQuit(int exitCode) {
  detail::WinTable* table = detail::Table();
  const auto queue = detail::ThisThreadQueue();
  if (!table || !queue) return;
  detail::Locked lock(*table);
  detail::QueueRecord* record = detail::ResolveQueue(*table, *queue);
  if (!record) return;
  record->quit = 1;
  record->quitCode = exitCode;
}

}  // namespace win
