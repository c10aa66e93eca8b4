/*
 * Keeps the window timers in the table's fixed array of records, where a record counts only while
 * its inUse mark is set. A timer is armed with a due time, the queue's owner asks for the earliest
 * one to know how long it may wait, and once that time has come the timer is turned into a
 * WM_TIMER message and given its next due time. No message is stored in between, so disarming a
 * timer that is already due also takes back its message. None of the functions takes a lock
 * itself.
 */
#include "platform/win/timer_store.h"

#include <string>

#include "platform/kernel/clock.h"
#include "platform/win/win_log.h"

namespace win::detail {
namespace {

TimerRecord* FindTimer(WinTable& table, Hwnd window, std::uint64_t id) {
  for (TimerRecord& timer : table.timers) {
    if (timer.inUse && timer.window == window && timer.id == id) return &timer;
  }
  return nullptr;
}

}  // namespace

// Arming a window and id that are armed already overwrites that record, so the period starts again
// from now and it works even when the table is full. A new timer takes the first free record.
// Armed at 400 with a period of 500, it is due at 900.
bool ArmTimer(WinTable& table, std::uint16_t queue, Hwnd window, std::uint64_t id, std::uint32_t periodMs,
              std::uint64_t nowMs) {
  TimerRecord* timer = FindTimer(table, window, id);
  if (!timer) {
    for (TimerRecord& free : table.timers) {
      if (!free.inUse) {
        timer = &free;
        break;
      }
    }
  }
  if (!timer) {
    DebugLine("no room for another window timer (" + std::to_string(kMaxTimers) + " armed)");
    return false;
  }
  *timer = TimerRecord{1, queue, window, id, periodMs, nowMs + periodMs};
  return true;
}

bool DisarmTimer(WinTable& table, Hwnd window, std::uint64_t id) {
  TimerRecord* timer = FindTimer(table, window, id);
  if (!timer) return false;
  timer->inUse = 0;
  return true;
}

std::optional<std::uint32_t> ArmedTimerPeriod(WinTable& table, Hwnd window, std::uint64_t id) {
  const TimerRecord* timer = FindTimer(table, window, id);
  if (!timer) return std::nullopt;
  return timer->periodMs;
}

// Frees the window's records whatever their ids; one left behind would keep its place and go on
// giving WM_TIMER for that window.
void DisarmWindowTimers(WinTable& table, Hwnd window) {
  for (TimerRecord& timer : table.timers) {
    if (timer.inUse && timer.window == window) timer.inUse = 0;
  }
}

std::optional<std::uint64_t> NextTimerDue(const WinTable& table, std::uint16_t queue) {
  std::optional<std::uint64_t> next;
  for (const TimerRecord& timer : table.timers) {
    // Times already past are returned as they are, so the caller must expect a value below the
    // current time.
    if (timer.inUse && timer.queue == queue && (!next || timer.dueMs < *next)) next = timer.dueMs;
  }
  return next;
}

std::optional<Message> TakeDueTimer(WinTable& table, std::uint16_t queue, std::uint64_t nowMs, Hwnd filter,
                                    bool remove) {
  TimerRecord* due = nullptr;
  for (TimerRecord& timer : table.timers) {
    if (!timer.inUse || timer.queue != queue || timer.dueMs > nowMs) continue;
    if (filter != kNoWindow && timer.window != filter) continue;
    // The longest overdue timer goes first; between equal due times the earlier record wins.
    if (!due || timer.dueMs < due->dueMs) due = &timer;
  }
  if (!due) return std::nullopt;
  Message message{due->window, WM_TIMER, static_cast<WParam>(due->id), 0, kernel::TickCount()};
  // The next due time counts from now, not from the missed one, so missed periods merge: period
  // 100, first looked at when 1000 have passed, gives one message and is next due at 1100. A mere
  // peek leaves the timer due, and the same message is found again.
  if (remove) due->dueMs = nowMs + due->periodMs;
  return message;
}

}  // namespace win::detail
