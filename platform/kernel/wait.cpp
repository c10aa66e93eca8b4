/*
 * Turns a list of handles into one blocking wait on the unit's shared table. The public functions
 * differ in how the deadline is reckoned; Wait checks the list, takes the table lock and gives
 * BlockUntil an attempt that resolves the handles, tries them in list order and names the objects
 * to watch. TakeIfSignalled tests and consumes in one step, so it has to run under that lock.
 */
#include "platform/kernel/wait.h"

#include "platform/kernel/attachment.h"
#include "platform/kernel/blocking.h"
#include "platform/kernel/error.h"
#include "platform/kernel/mutex_ownership.h"
#include "platform/kernel/objects.h"

namespace kernel {
namespace {

using detail::Acquired;
using detail::HandleKind;
using detail::ObjectType;

// Abandoned is a success too: the mutex has been taken, and only the result code tells the caller
// about the dead owner.
enum class Signal { No, Yes, Abandoned };

bool IsWaitable(ObjectType type) {
  return type == ObjectType::Event || type == ObjectType::Mutex || type == ObjectType::Queue ||
         type == ObjectType::Process || type == ObjectType::Counter;
}

// Whether the object is signalled for the caller; when it is, takes what the wait consumes.
Signal TakeIfSignalled(detail::TableLock& lock, const detail::Resolved& target) {
  detail::Object& object = *target.object;
  switch (object.type) {
    case ObjectType::Event:
      if (!object.event.signalled) return Signal::No;
      // Cleared under the same lock as the test, so one setting of an auto-reset event lets a
      // single waiter through.
      if (!object.event.manualReset) object.event.signalled = 0;
      return Signal::Yes;
    case ObjectType::Mutex:
      switch (detail::TryAcquireMutex(lock, target.index)) {
        case Acquired::Yes:
          return Signal::Yes;
        case Acquired::Abandoned:
          return Signal::Abandoned;
        case Acquired::No:
          return Signal::No;
      }
      return Signal::No;
    case ObjectType::Queue:
      // The handle's kind picks the test. With maxMessages 4 and count 4, a read end is signalled
      // and a write end is not. No message or room is reserved by the wait.
      if (target.kind == HandleKind::QueueRead) return object.queue.count > 0 ? Signal::Yes : Signal::No;
      return object.queue.count < object.queue.maxMessages ? Signal::Yes : Signal::No;
    case ObjectType::Process:
      return object.process.phase == detail::ProcessPhase::Ended ? Signal::Yes : Signal::No;
    case ObjectType::Counter:
      // Signalled for this handle while the counter differs from what it took last; the wait
      // takes the new value.
      if (target.slot->counterSeen == object.counter.value) return Signal::No;
      // Kept in the handle's slot, so another handle to this counter still sees the step. A
      // counter that went from 5 to 8 satisfies one wait here, not three.
      target.slot->counterSeen = object.counter.value;
      return Signal::Yes;
    default:
      return Signal::No;
  }
}

// The wait of WaitForAny and WaitForAnyUntil: `deadline(table)` gives the wait's end, with the
// table lock held.
template <class DeadlineFn>
std::uint32_t Wait(std::span<const Handle> handles, DeadlineFn&& deadline) {
  if (handles.empty() || handles.size() > kMaxWaitHandles) {
    SetLastError(kErrorInvalidParameter);
    return kWaitFailed;
  }
  detail::UnitTable* table = detail::Table();
  if (!table) return kWaitFailed;
  detail::EnsureRegistered();  // a mutex may be taken: the keeper must know this process
  detail::TableLock lock(*table);
  std::uint32_t result = kWaitFailed;
  const detail::Blocked outcome = detail::BlockUntil(lock, deadline(*table), [&](detail::WatchList& watch) {
    detail::Resolved resolved[kMaxWaitHandles];
    // All handles are checked before one is tried: a bad last handle must fail the wait without an
    // earlier event having been reset or a mutex taken.
    for (std::size_t i = 0; i < handles.size(); ++i) {
      auto target = detail::ResolveHandle(*table, handles[i]);
      if (!target || !IsWaitable(target->object->type)) {
        SetLastError(kErrorInvalidHandle);
        return detail::Attempt::Failed;
      }
      resolved[i] = *target;
    }
    for (std::size_t i = 0; i < handles.size(); ++i) {
      const Signal signal = TakeIfSignalled(lock, resolved[i]);
      if (signal != Signal::No) {
        // The base tells the two outcomes apart: index 2 gives 0x02 when signalled and 0x82 when
        // abandoned.
        result = static_cast<std::uint32_t>(i) + (signal == Signal::Abandoned ? kWaitAbandoned0 : kWaitObject0);
        return detail::Attempt::Done;
      }
      watch.Add(resolved[i].index);
    }
    return detail::Attempt::NotYet;
  });
  switch (outcome) {
    case detail::Blocked::Done:
      return result;
    case detail::Blocked::TimedOut:
      return kWaitTimeout;
    case detail::Blocked::Failed:
      return kWaitFailed;
  }
  return kWaitFailed;
}

}  // namespace

std::uint32_t WaitForAny(std::span<const Handle> handles, std::uint32_t timeoutMs) {
  return Wait(handles, [timeoutMs](const detail::UnitTable& table) { return detail::DeadlineAfter(table, timeoutMs); });
}

std::uint32_t WaitForAnyUntil(std::span<const Handle> handles, std::optional<std::uint64_t> endMs) {
  // An empty endMs passes through as no deadline.
  return Wait(handles, [endMs](const detail::UnitTable&) { return endMs; });
}

std::uint32_t WaitForObject(Handle handle, std::uint32_t timeoutMs) { return WaitForAny({&handle, 1}, timeoutMs); }

}  // namespace kernel
