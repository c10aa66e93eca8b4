/*
 * Creates, opens, sets and resets events that live as objects in the unit's shared table. Each
 * call fetches the table, gives up with kNoHandle or false when there is none, and holds the table
 * lock while it looks up and changes the object. Setting and resetting share one path that differs
 * only in the wake.
 */
#include "platform/kernel/event.h"

#include "platform/kernel/attachment.h"
#include "platform/kernel/objects.h"

namespace kernel {
namespace {

using detail::ObjectType;
using detail::TableLock;

bool SetState(Handle event, bool signalled) {
  detail::UnitTable* table = detail::Table();
  if (!table) return false;
  TableLock lock(*table);
  auto resolved = detail::ResolveTyped(*table, event, ObjectType::Event);
  if (!resolved) return false;
  // The state is a flag, not a count: two sets before a wait leave the same state as one.
  resolved->object->event.signalled = signalled;
  if (signalled) detail::WakeWaitersOf(lock, resolved->index);
  return true;
}

}  // namespace

Handle CreateEvent(std::u16string_view name, ResetMode mode, bool initiallySet) {
  detail::UnitTable* table = detail::Table();
  if (!table) return kNoHandle;
  TableLock lock(*table);
  return detail::CreateOrOpen(lock, ObjectType::Event, detail::NameSpace::Objects, name, detail::HandleKind::Object,
                              [&](detail::Object& object) {
                                // Filled in under the table lock, so no other process meets a new
                                // event without its mode and state.
                                object.event.manualReset = mode == ResetMode::Manual;
                                object.event.signalled = initiallySet;
                                return true;
                              });
}

Handle OpenEvent(std::u16string_view name) {
  detail::UnitTable* table = detail::Table();
  if (!table) return kNoHandle;
  TableLock lock(*table);
  return detail::OpenNamed(lock, ObjectType::Event, detail::NameSpace::Objects, name, detail::HandleKind::Object);
}

bool SetEvent(Handle event) { return SetState(event, true); }
bool ResetEvent(Handle event) { return SetState(event, false); }

}  // namespace kernel
