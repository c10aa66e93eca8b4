/*
 * Implements the unit's counters on named objects in the shared table. Each operation fetches the
 * table, takes its lock and resolves the handle to a counter before touching the value. The value
 * belongs to the object, while the last value seen belongs to the handle's slot.
 */
#include "platform/kernel/counter.h"

#include "platform/kernel/attachment.h"
#include "platform/kernel/error.h"
#include "platform/kernel/objects.h"

namespace kernel {

using detail::ObjectType;

Handle CreateCounter(std::u16string_view name, bool permanent) {
  detail::UnitTable* table = detail::Table();
  if (!table) return kNoHandle;
  detail::TableLock lock(*table);
  return detail::CreateOrOpen(lock, ObjectType::Counter, detail::NameSpace::Objects, name, detail::HandleKind::Object,
                              [&](detail::Object& object) {
                                object.counter.value = 0;
                                object.counter.permanent = permanent;
                                return true;
                              });
}

Handle OpenCounter(std::u16string_view name) {
  detail::UnitTable* table = detail::Table();
  if (!table) return kNoHandle;
  detail::TableLock lock(*table);
  return detail::OpenNamed(lock, ObjectType::Counter, detail::NameSpace::Objects, name, detail::HandleKind::Object);
}

bool StepCounter(Handle counter) {
  detail::UnitTable* table = detail::Table();
  if (!table) return false;
  detail::TableLock lock(*table);
  auto resolved = detail::ResolveTyped(*table, counter, ObjectType::Counter);
  if (!resolved) return false;
  ++resolved->object->counter.value;
  // Woken under the same lock as the step, so a thread in BlockUntil either sees the new value in
  // its attempt or is already enlisted.
  detail::WakeWaitersOf(lock, resolved->index);
  return true;
}

bool ReadCounter(Handle counter, std::uint64_t* value) {
  if (!value) {
    SetLastError(kErrorInvalidParameter);
    return false;
  }
  detail::UnitTable* table = detail::Table();
  if (!table) return false;
  detail::TableLock lock(*table);
  auto resolved = detail::ResolveTyped(*table, counter, ObjectType::Counter);
  if (!resolved) return false;
  *value = resolved->object->counter.value;
  // Recorded under the lock that covered the read: if 7 is read here and a step makes it 8, the
  // handle still holds 7.
  resolved->slot->counterSeen = *value;
  return true;
}

}  // namespace kernel
