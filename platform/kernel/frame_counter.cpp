#include "platform/kernel/frame_counter.h"

#include "platform/kernel/attachment.h"
#include "platform/kernel/counter.h"
#include "platform/kernel/event.h"
#include "platform/kernel/objects.h"

namespace kernel {

Handle OpenFrameCounter() { return CreateCounter(kFrameCounterName, true); }

bool StepFrameCounter() {
  // A handle for the step alone: a kept one would outlive the unit of a test that ends.
  const Handle handle = OpenFrameCounter();
  if (handle == kNoHandle) return false;
  const bool stepped = StepCounter(handle);
  CloseHandle(handle);
  return stepped;
}

bool SignalFrame(Handle frameEvent) {
  const Handle counter = OpenFrameCounter();
  if (counter == kNoHandle) {
    SetEvent(frameEvent);
    return false;
  }
  bool signalled = false;
  if (detail::UnitTable* table = detail::Table()) {
    detail::TableLock lock(*table);
    const auto event = detail::ResolveTyped(*table, frameEvent, detail::ObjectType::Event);
    const auto steps = detail::ResolveTyped(*table, counter, detail::ObjectType::Counter);
    if (event && steps) {
      event->object->event.signalled = 1;
      detail::WakeWaitersOf(lock, event->index);
      ++steps->object->counter.value;
      detail::WakeWaitersOf(lock, steps->index);
      signalled = true;
    }
  }  // the wakes go out as the lock is let go
  CloseHandle(counter);
  return signalled;
}

}  // namespace kernel
