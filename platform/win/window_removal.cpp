/*
 * Frees table slots and detaches whatever still refers to them. A thread's end and the sweep for
 * ended processes both go through DiscardWindow for each window, then free the queues. A slot's
 * generation rises when it is freed, so old handles stop resolving.
 */
#include "platform/win/window_removal.h"

#include <array>
#include <optional>

#include "platform/win/activation.h"
#include "platform/win/owner.h"
#include "platform/win/queue_store.h"
#include "platform/win/timer_store.h"
#include "platform/win/window_records.h"

namespace win::detail {
namespace {

// Remembers the answers of one sweep, so each process is looked at once.
class LivenessCache {
 public:
  bool Alive(const Owner& owner) {
    // Past 32 different processes the answers are no longer stored, and the process is asked about
    // again each time; the result stays right, only slower.
    for (std::size_t i = 0; i < count_; ++i) {
      if (SameProcess(entries_[i].owner, owner)) return entries_[i].alive;
    }
    const bool alive = OwnerProcessAlive(owner);
    if (count_ < entries_.size()) entries_[count_++] = Entry{owner, alive};
    return alive;
  }

 private:
  struct Entry {
    Owner owner;
    bool alive;
  };
  std::array<Entry, 32> entries_{};
  std::size_t count_ = 0;
};

}  // namespace

void DiscardWindow(Locked& lock, std::uint16_t index) {
  WinTable& table = lock.table();
  WindowRecord& record = table.windows[index];
  if (!record.inUse) return;
  // Taken before the generation changes below, because timers, pen capture and message boxes are
  // matched by the old handle.
  const Hwnd handle = HandleOf(table, index);
  // Marked first so that ResolveLive no longer returns this window while activation is passed on.
  record.dying = 1;
  PassActivationOn(lock, index, false);
  ZRemove(table, index);
  DisarmWindowTimers(table, handle);
  if (table.pen.captured == handle) table.pen.captured = kNoWindow;
  for (MessageBoxRecord& box : table.boxes) {
    if (box.window == handle) box.window = kNoWindow;
  }
  // The generation wraps from 65535 to 0, which is replaced by 1, so a freed slot does not carry
  // generation 0.
  const std::uint16_t generation = static_cast<std::uint16_t>(record.generation + 1);
  record.inUse = 0;
  record.dying = 0;
  record.generation = generation == 0 ? 1 : generation;
}

void DiscardThread(Locked& lock, const Owner& owner) {
  WinTable& table = lock.table();
  for (std::uint16_t i = 0; i < kMaxWindows; ++i) {
    if (table.windows[i].inUse && SameThread(table.windows[i].owner, owner)) DiscardWindow(lock, i);
  }
  if (const auto queue = FindQueue(table, owner)) FreeQueue(lock, *queue);
}

void SweepDeadOwners(Locked& lock) {
  WinTable& table = lock.table();
  LivenessCache cache;
  for (std::uint16_t i = 0; i < kMaxWindows; ++i) {
    if (table.windows[i].inUse && !cache.Alive(table.windows[i].owner)) DiscardWindow(lock, i);
  }
  // Queues are checked on their own, since a process can have a queue without owning a window. The
  // same cache serves both loops.
  for (std::uint16_t i = 0; i < kMaxQueues; ++i) {
    if (table.queues[i].inUse && !cache.Alive(table.queues[i].owner)) FreeQueue(lock, i);
  }
}

}  // namespace win::detail
