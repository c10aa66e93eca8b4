#include "platform/kernel/frame_counter.h"

#include "platform/kernel/counter.h"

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

}  // namespace kernel
