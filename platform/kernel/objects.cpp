/*
 * Turns handle values into entries of the unit's object table and decides how long those entries
 * live. A handle leads to a slot and the slot to an object, with a generation compared at both
 * steps, so a reference to something closed or replaced no longer resolves. NewHandle adds a
 * reference, which CloseHandleLocked gives back through DropReference, and an object left with
 * none is destroyed unless it is permanent. Opening by name runs through FindNamed and OpenFound
 * to NewHandle.
 */
#include "platform/kernel/objects.h"

#include <algorithm>
#include <cstring>

#include "platform/kernel/error.h"
#include "platform/kernel/queue_ring.h"
#include "platform/kernel/section_arena.h"

namespace kernel::detail {
namespace {

// A handle's value: its slot (plus one, so no handle is 0) and a 15-bit generation (so no handle
// is kInvalidHandle, and a closed handle's value stays invalid for a long time after).
constexpr std::uint32_t kGenerationMask = 0x7FFF;

// Slot 4 with generation 3 gives 0x00030005.
Handle HandleValue(std::uint32_t slot, std::uint16_t generation) {
  return (static_cast<std::uint32_t>(generation & kGenerationMask) << 16) | (slot + 1);
}

// Skips 0 when the 15 bits wrap: 0x7FFF is followed by 1, so generation 0 is never handed out.
std::uint16_t NextGeneration(std::uint16_t generation) {
  const std::uint16_t next = static_cast<std::uint16_t>((generation + 1) & kGenerationMask);
  return next == 0 ? 1 : next;
}

HandleSlot* SlotOf(UnitTable& table, Handle handle) {
  // A low half of 0 wraps to 0xFFFFFFFF here; the next line turns it away before the table is
  // indexed.
  const std::uint32_t slot = (handle & 0xFFFF) - 1;
  if ((handle & 0xFFFF) == 0 || slot >= kMaxHandles) return nullptr;
  HandleSlot& entry = table.handles[slot];
  if (entry.kind == HandleKind::Free || entry.generation != (handle >> 16)) return nullptr;
  return &entry;
}

void DestroyObject(UnitTable& table, std::uint16_t index) {
  Object& object = table.objects[index];
  // Storage kept outside the entry is released first, because the wipe below clears the fields
  // that describe it.
  if (object.type == ObjectType::Queue) ReleaseQueueStorage(table, object);
  if (object.type == ObjectType::Section) ReleaseSectionStorage(table, index);
  // The generation survives the wipe because NewObject counts on from it; restarting at 0 could
  // let a stale slot match a new object.
  const std::uint16_t generation = object.generation;
  std::memset(&object, 0, sizeof object);
  object.generation = generation;
}

}  // namespace

std::optional<Resolved> ResolveHandle(UnitTable& table, Handle handle) {
  HandleSlot* slot = SlotOf(table, handle);
  if (!slot || slot->object >= kMaxObjects) return std::nullopt;
  Object& object = table.objects[slot->object];
  // The slot remembers the generation its object had when the handle was made, so an entry since
  // reused for another object is not mistaken for it.
  if (object.type == ObjectType::Free || object.generation != slot->objectGeneration) return std::nullopt;
  return Resolved{slot->object, &object, slot->kind, slot};
}

std::optional<Resolved> ResolveTyped(UnitTable& table, Handle handle, ObjectType type) {
  auto resolved = ResolveHandle(table, handle);
  if (!resolved || resolved->object->type != type) {
    SetLastError(kErrorInvalidHandle);
    return std::nullopt;
  }
  return resolved;
}

bool IsValidName(std::u16string_view name) { return name.size() <= kMaxNameLength; }

bool NameEquals(const Object& object, std::u16string_view name) {
  return object.nameLength == name.size() &&
         std::equal(name.begin(), name.end(), object.name);
}

std::optional<std::uint16_t> FindNamed(UnitTable& table, NameSpace nameSpace, std::u16string_view name) {
  for (std::uint16_t i = 0; i < kMaxObjects; ++i) {
    const Object& object = table.objects[i];
    // Unnamed objects have length 0 and are skipped. The type is not compared here: OpenFound
    // turns a name of the wrong type into an error.
    if (object.type != ObjectType::Free && object.nameSpace == nameSpace && object.nameLength != 0 &&
        NameEquals(object, name)) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::uint16_t> NewObject(UnitTable& table, ObjectType type, NameSpace nameSpace,
                                       std::u16string_view name) {
  for (std::uint16_t i = 0; i < kMaxObjects; ++i) {
    Object& object = table.objects[i];
    if (object.type != ObjectType::Free) continue;
    const std::uint16_t generation = NextGeneration(object.generation);
    std::memset(&object, 0, sizeof object);
    object.generation = generation;
    object.type = type;
    object.nameSpace = nameSpace;
    // The name must already have passed IsValidName, as it has in CreateOrOpen; its length is not
    // checked here.
    object.nameLength = static_cast<std::uint16_t>(name.size());
    std::copy(name.begin(), name.end(), object.name);
    return i;
  }
  return std::nullopt;
}

Handle NewHandle(UnitTable& table, std::uint16_t object, HandleKind kind) {
  // The search starts after the last slot handed out, so a closed slot is reused as late as
  // possible and a stale handle value keeps failing.
  Header& header = table.header;
  // With nextHandle at kMaxHandles - 1 the search tries the last slot, then slot 0, and looks at
  // each slot once before giving up.
  for (std::uint32_t step = 0; step < kMaxHandles; ++step) {
    const std::uint32_t slot = (header.nextHandle + step) % kMaxHandles;
    HandleSlot& entry = table.handles[slot];
    if (entry.kind != HandleKind::Free) continue;
    entry.generation = NextGeneration(entry.generation);
    entry.kind = kind;
    entry.object = object;
    entry.objectGeneration = table.objects[object].generation;
    // A counter handle starts at the value of the moment: only later steps end its waits.
    entry.counterSeen = table.objects[object].type == ObjectType::Counter ? table.objects[object].counter.value : 0;
    header.nextHandle = (slot + 1) % kMaxHandles;
    Object& target = table.objects[object];
    ++target.refs;
    // CloseHandleLocked lowers these counts by the same handle kinds, so the two places must
    // change together.
    if (kind == HandleKind::QueueRead) ++target.queue.readers;
    if (kind == HandleKind::QueueWrite) ++target.queue.writers;
    return HandleValue(slot, entry.generation);
  }
  return kNoHandle;
}

void DropReference(TableLock& lock, std::uint16_t index) {
  UnitTable& table = lock.table();
  Object& object = table.objects[index];
  if (object.refs > 0) --object.refs;
  if (object.refs != 0) return;
  // A permanent section or counter stays in the table with no references, and can still be found
  // if it has a name.
  if (object.type == ObjectType::Section && object.section.permanent) return;
  if (object.type == ObjectType::Counter && object.counter.permanent) return;
  DestroyObject(table, index);
}

bool CloseHandleLocked(TableLock& lock, Handle handle) {
  UnitTable& table = lock.table();
  HandleSlot* slot = SlotOf(table, handle);
  if (!slot) return false;
  const std::uint16_t index = slot->object;
  Object& object = table.objects[index];
  // When the generations differ, the counts belong to another object, and only the slot is freed.
  if (object.type != ObjectType::Free && object.generation == slot->objectGeneration) {
    // A queue end that goes away may leave the other side with nobody to talk to.
    if (slot->kind == HandleKind::QueueRead && object.queue.readers > 0) --object.queue.readers;
    if (slot->kind == HandleKind::QueueWrite && object.queue.writers > 0) --object.queue.writers;
    // Waiters are woken after the end counts are lowered, so they find the new counts, and before
    // the reference is dropped, which may wipe the entry.
    if (object.type == ObjectType::Queue) WakeWaitersOf(lock, index);
    DropReference(lock, index);
  }
  // The slot's generation is kept, so that NewHandle gives the next handle in this slot a
  // different value.
  slot->kind = HandleKind::Free;
  return true;
}

void WakeWaitersOf(TableLock& lock, std::uint16_t object) {
  UnitTable& table = lock.table();
  const std::uint32_t end = std::min(table.header.waiterHighWater, kMaxWaiters);
  for (std::uint32_t i = 0; i < end; ++i) {
    Waiter& waiter = table.waiters[i];
    if (!waiter.inUse) continue;
    for (std::uint8_t k = 0; k < waiter.objectCount; ++k) {
      if (waiter.objects[k] == object) {
        lock.Wake(waiter);
        // One wake is enough for a waiter that lists the same object more than once.
        break;
      }
    }
  }
}

Handle OpenNamed(TableLock& lock, ObjectType type, NameSpace nameSpace, std::u16string_view name, HandleKind kind) {
  if (name.empty() || !IsValidName(name)) return FailWith(kErrorInvalidName);
  auto found = FindNamed(lock.table(), nameSpace, name);
  if (!found) return FailWith(kErrorFileNotFound);
  const Handle handle = OpenFound(lock, *found, type, kind);
  // OpenFound leaves kErrorAlreadyExists, which suits a create that met an existing object; a
  // plain open reports success instead.
  if (handle != kNoHandle) SetLastError(kErrorSuccess);
  return handle;
}

Handle FailWith(std::uint32_t error) {
  SetLastError(error);
  return kNoHandle;
}

Handle OpenFound(TableLock& lock, std::uint16_t index, ObjectType type, HandleKind kind) {
  // One name space holds events, mutexes and sections: a name taken by another type fails.
  if (lock.table().objects[index].type != type) return FailWith(kErrorInvalidHandle);
  const Handle handle = NewHandle(lock.table(), index, kind);
  if (handle == kNoHandle) return FailWith(kErrorNotEnoughMemory);
  SetLastError(kErrorAlreadyExists);
  return handle;
}

// For an object that has no handle yet: it goes at once, without the reference and permanence
// checks of DropReference.
void DiscardNew(UnitTable& table, std::uint16_t index) { DestroyObject(table, index); }

}  // namespace kernel::detail
