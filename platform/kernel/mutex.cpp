/*
 * Creates, opens and releases mutexes that the unit's processes share through its table. Ownership
 * is a process id, a thread id and a recursion count in the object, changed only under the table
 * lock. Taking a mutex goes through TryAcquireMutex, which raises the count that ReleaseMutex
 * lowers.
 */
#include "platform/kernel/mutex.h"

#include "platform/kernel/attachment.h"
#include "platform/kernel/mutex_ownership.h"
#include "platform/kernel/objects.h"
#include "platform/kernel/thread_identity.h"

namespace kernel {

using detail::ObjectType;
using detail::TableLock;

Handle CreateMutex(std::u16string_view name, bool initiallyOwned) {
  detail::UnitTable* table = detail::Table();
  if (!table) return kNoHandle;
  if (initiallyOwned) detail::EnsureRegistered();
  TableLock lock(*table);
  bool created = false;
  const Handle handle = detail::CreateOrOpen(lock, ObjectType::Mutex, detail::NameSpace::Objects, name,
                                             detail::HandleKind::Object, [&](detail::Object&) {
                                               // Tells a new mutex from an opened one, which may
                                               // belong to another thread and must not be taken
                                               // here.
                                               created = true;
                                               return true;
                                             });
  // The lock has been held since the creation, so nobody can own the new mutex yet and the acquire
  // succeeds.
  if (handle != kNoHandle && created && initiallyOwned) detail::TryAcquireMutex(lock, detail::ResolveHandle(*table, handle)->index);
  return handle;
}

Handle OpenMutex(std::u16string_view name) {
  detail::UnitTable* table = detail::Table();
  if (!table) return kNoHandle;
  TableLock lock(*table);
  return detail::OpenNamed(lock, ObjectType::Mutex, detail::NameSpace::Objects, name, detail::HandleKind::Object);
}

bool ReleaseMutex(Handle mutex) {
  detail::UnitTable* table = detail::Table();
  if (!table) return false;
  TableLock lock(*table);
  auto resolved = detail::ResolveTyped(*table, mutex, ObjectType::Mutex);
  if (!resolved) return false;
  detail::MutexState& state = resolved->object->mutex;
  const detail::ThreadIdentity self = detail::CurrentThread();
  // Both ids must match: another thread of the owning process is refused too.
  if (state.ownerPid != self.pid || state.ownerTid != self.tid) {
    SetLastError(kErrorNotOwner);
    return false;
  }
  // A mutex taken twice has count 2: the first release leaves 1 and the owner in place, the second
  // reaches 0, frees it and wakes the waiters.
  if (--state.recursion == 0) {
    state.ownerPid = 0;
    state.ownerTid = 0;
    detail::WakeWaitersOf(lock, resolved->index);
  }
  return true;
}

}  // namespace kernel
