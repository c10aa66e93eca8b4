#include "platform/win/this_queue.h"

#include <unistd.h>

#include "platform/kernel/event.h"
#include "platform/kernel/unit.h"
#include "platform/win/owner.h"
#include "platform/win/win_log.h"
#include "platform/win/window_removal.h"

namespace win::detail {
namespace {

// The thread's queue; on the thread's way out its windows and queue leave the table. A forked child
// inherits the record of the thread that forked, which is not its own: the pid tells.
struct ThreadQueueHolder {
  int pid = 0;
  std::uint32_t attachment = 0;  // the kernel attachment the queue was made in
  QueueRef ref{};

  // A forked child, or a process that attached to a new unit, has no queue yet.
  bool Valid() const { return pid == ::getpid() && attachment == kernel::UnitAttachment(); }

  ~ThreadQueueHolder() {
    if (!Valid()) return;
    WinTable* table = TableIfMapped();
    if (!table) return;
    Locked lock(*table);
    DiscardThread(lock, CurrentOwner());
  }
};

thread_local ThreadQueueHolder holder;

}  // namespace

std::optional<QueueRef> ExistingThreadQueue() {
  if (!holder.Valid()) return std::nullopt;
  WinTable* table = Table();
  if (!table) return std::nullopt;
  Locked lock(*table);
  if (!ResolveQueue(*table, holder.ref)) return std::nullopt;
  return holder.ref;
}

std::optional<QueueRef> ThisThreadQueue() {
  if (auto existing = ExistingThreadQueue()) return existing;
  WinTable* table = Table();
  if (!table) return std::nullopt;
  const kernel::Handle wake = kernel::CreateEvent(u"", kernel::ResetMode::Auto, false);
  if (wake == kernel::kNoHandle) {
    DebugLine("no event for a thread's message queue");
    return std::nullopt;
  }
  Locked lock(*table);
  const Owner owner = CurrentOwner();
  // A record left by an earlier thread of the same id in this process (which left without its
  // clean-up) goes first.
  if (FindQueue(*table, owner)) DiscardThread(lock, owner);
  const auto ref = AddQueue(*table, owner, wake);
  if (!ref) {
    lock.CloseLater(wake);
    return std::nullopt;
  }
  holder.pid = owner.pid;
  holder.attachment = kernel::UnitAttachment();
  holder.ref = *ref;
  return ref;
}

}  // namespace win::detail
