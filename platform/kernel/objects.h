#pragma once
// Objects and handles of the unit table. Every function here is called with the table lock held.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/kernel/error.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/table_lock.h"
#include "platform/kernel/unit_table.h"

namespace kernel::detail {

struct Resolved {
  std::uint16_t index;
  Object* object;
  HandleKind kind;
  HandleSlot* slot;
};

// The object a handle refers to; empty when the handle is not open.
std::optional<Resolved> ResolveHandle(UnitTable& table, Handle handle);

// The same, for an object of one type; sets kErrorInvalidHandle when it is not.
std::optional<Resolved> ResolveTyped(UnitTable& table, Handle handle, ObjectType type);

// Object names: at most kMaxNameLength units.
bool IsValidName(std::u16string_view name);
bool NameEquals(const Object& object, std::u16string_view name);

std::optional<std::uint16_t> FindNamed(UnitTable& table, NameSpace nameSpace, std::u16string_view name);

// A new object with zeroed state and no references; empty when the table is full.
std::optional<std::uint16_t> NewObject(UnitTable& table, ObjectType type, NameSpace nameSpace,
                                       std::u16string_view name);

// A new handle on an object, counting as one of its references (and as a reader or writer of a
// queue); kNoHandle when no handle slot is free.
Handle NewHandle(UnitTable& table, std::uint16_t object, HandleKind kind);

// Drops one reference; the object ends with its last one, unless it is permanent.
void DropReference(TableLock& lock, std::uint16_t object);

// Closes a handle; false when it is not open.
bool CloseHandleLocked(TableLock& lock, Handle handle);

// Wakes every thread waiting on the object.
void WakeWaitersOf(TableLock& lock, std::uint16_t object);

// Create-or-open of a named object (or create of an unnamed one) for the calls of every type.
// `init` fills in a new object's state and returns false (with the last error set) when it cannot.
// Sets the last error to kErrorAlreadyExists or kErrorSuccess; kNoHandle on failure.
template <class Init>
Handle CreateOrOpen(TableLock& lock, ObjectType type, NameSpace nameSpace, std::u16string_view name, HandleKind kind,
                    Init&& init);

// Opens an existing named object; kErrorFileNotFound when there is none.
Handle OpenNamed(TableLock& lock, ObjectType type, NameSpace nameSpace, std::u16string_view name, HandleKind kind);

// Shared by CreateOrOpen: sets the error for a failed step and returns kNoHandle.
Handle FailWith(std::uint32_t error);
Handle OpenFound(TableLock& lock, std::uint16_t index, ObjectType type, HandleKind kind);
void DiscardNew(UnitTable& table, std::uint16_t index);

template <class Init>
Handle CreateOrOpen(TableLock& lock, ObjectType type, NameSpace nameSpace, std::u16string_view name, HandleKind kind,
                    Init&& init) {
  UnitTable& table = lock.table();
  if (!IsValidName(name)) return FailWith(kErrorInvalidName);
  if (!name.empty()) {
    if (auto found = FindNamed(table, nameSpace, name)) return OpenFound(lock, *found, type, kind);
  }
  auto index = NewObject(table, type, nameSpace, name);
  if (!index) return FailWith(kErrorNotEnoughMemory);
  if (!init(table.objects[*index])) {
    DiscardNew(table, *index);
    return kNoHandle;
  }
  const Handle handle = NewHandle(table, *index, kind);
  if (handle == kNoHandle) {
    DiscardNew(table, *index);
    return FailWith(kErrorNotEnoughMemory);
  }
  SetLastError(kErrorSuccess);
  return handle;
}

}  // namespace kernel::detail
