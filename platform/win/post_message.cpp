// Posting and sending to windows and to every top-level window.
#include <vector>

#include "platform/kernel/handle.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_targets.h"
#include "platform/win/queue_store.h"
#include "platform/win/sent_messages.h"
#include "platform/win/window_records.h"
#include "platform/win/window_removal.h"

namespace win {
namespace detail {

// Returns handles, not records, so the list can still be used once the lock is let go: a window
// that has gone by then no longer resolves, and sending to it fails.
std::vector<Hwnd> BroadcastTargets(Locked& lock) {
  WinTable& table = lock.table();
  SweepDeadOwners(lock);
  std::vector<Hwnd> targets;
  for (std::uint32_t i = 0; i < table.zCount; ++i) {
    const WindowRecord& record = table.windows[table.zOrder[i]];
    if (!record.dying && IsTopLevel(record)) targets.push_back(HandleOf(table, table.zOrder[i]));
  }
  return targets;
}

// For a broadcast the one lock covers both the listing and the posting. An empty list of targets
// counts as success.
bool PostWithPayload(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam, const void* payload,
                     std::uint32_t payloadSize) {
  WinTable* table = Table();
  if (!table) return false;
  Locked lock(*table);
  if (window != kBroadcast) return PostToWindow(lock, window, message, wParam, lParam, payload, payloadSize);
  bool all = true;
  for (const Hwnd target : BroadcastTargets(lock)) {
    // The post stands left of `&&`, so one failure does not keep the message from the rest. With
    // three targets and the second one's queue full, the third still gets it and the call returns
    // false.
    all = PostToWindow(lock, target, message, wParam, lParam, payload, payloadSize) && all;
  }
  return all;
}

bool SendWithPayload(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam, const void* payload,
                     std::uint32_t payloadSize, std::uint32_t timeoutMs, LResult* result) {
  if (window != kBroadcast) {
    return SendToWindow(window, message, wParam, lParam, payload, payloadSize, timeoutMs, result);
  }
  WinTable* table = Table();
  if (!table) return false;
  std::vector<Hwnd> targets;
  {
    // The lock must be gone before the sending starts: SendToWindow takes it itself, and the
    // receivers need it to fetch the message and to answer.
    Locked lock(*table);
    targets = BroadcastTargets(lock);
  }
  bool all = true;
  for (const Hwnd target : targets) {
    // The time-out starts anew for each target, so three silent windows at 500 ms can take about
    // 1500 ms. `result` ends up with the answer of the last target that gave one.
    all = SendToWindow(target, message, wParam, lParam, payload, payloadSize, timeoutMs, result) && all;
  }
  return all;
}

}  // namespace detail

bool PostMessageTo(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam) {
  return detail::PostWithPayload(window, message, wParam, lParam, nullptr, 0);
}

bool SendMessageWithTimeout(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam,
                            std::uint32_t timeoutMs, LResult* result) {
  return detail::SendWithPayload(window, message, wParam, lParam, nullptr, 0, timeoutMs, result);
}

LResult SendMessageTo(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam) {
  // Stays 0 when the send fails, so a caller cannot tell a failure from a procedure that answered
  // 0.
  LResult result = 0;
  SendMessageWithTimeout(window, message, wParam, lParam,
                         window == kBroadcast ? kBroadcastAnswerMs : kernel::kInfinite, &result);
  return result;
}

}  // namespace win
