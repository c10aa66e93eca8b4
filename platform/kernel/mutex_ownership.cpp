/*
 * Takes mutexes for the calling thread and gives up those whose owner has ended. A successful
 * acquire arms a thread-local watch, whose destructor abandons whatever the thread still holds
 * when it exits. Abandoning marks the mutex, and the next acquire reports that mark once and
 * clears it.
 */
#include "platform/kernel/mutex_ownership.h"

#include "platform/kernel/attachment.h"
#include "platform/kernel/objects.h"
#include "platform/kernel/thread_identity.h"

namespace kernel::detail {
namespace {

// A thread that ends holding mutexes abandons them, as its process would when it died.
struct ThreadExitWatch {
  // Stays false in a thread that never took a mutex, which then skips the table scan at exit.
  bool armed = false;
  ~ThreadExitWatch() {
    if (!armed) return;
    UnitTable* table = TableIfAttached();
    if (!table) return;
    const ThreadIdentity self = CurrentThread();
    TableLock lock(*table);
    AbandonMutexes(lock, self.pid, self.tid);
  }
};

thread_local ThreadExitWatch exitWatch;

}  // namespace

Acquired TryAcquireMutex(TableLock& lock, std::uint16_t index) {
  MutexState& mutex = lock.table().objects[index].mutex;
  const ThreadIdentity self = CurrentThread();
  // An owner pid of 0 means free; the owner itself passes and only deepens its recursion.
  if (mutex.ownerPid != 0 && (mutex.ownerPid != self.pid || mutex.ownerTid != self.tid)) return Acquired::No;
  exitWatch.armed = true;
  mutex.ownerPid = self.pid;
  mutex.ownerTid = self.tid;
  ++mutex.recursion;
  if (!mutex.abandoned) return Acquired::Yes;
  mutex.abandoned = 0;
  return Acquired::Abandoned;
}

// Without a tid, the mutexes of all the process's threads are abandoned. The caller holds the
// table lock.
void AbandonMutexes(TableLock& lock, std::int32_t pid, std::optional<std::int32_t> tid) {
  UnitTable& table = lock.table();
  for (std::uint16_t i = 0; i < kMaxObjects; ++i) {
    Object& object = table.objects[i];
    if (object.type != ObjectType::Mutex || object.mutex.ownerPid != pid) continue;
    if (tid && object.mutex.ownerTid != *tid) continue;
    object.mutex.ownerPid = 0;
    object.mutex.ownerTid = 0;
    // Cleared whatever the depth, so the next owner's count starts at 1.
    object.mutex.recursion = 0;
    object.mutex.abandoned = 1;
    WakeWaitersOf(lock, i);
  }
}

}  // namespace kernel::detail
