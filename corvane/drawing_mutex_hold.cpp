/*
 * Ties ownership of the shared DrawingMutex to a scope: taken on construction, given back on
 * destruction.
 */
#include "corvane/drawing_mutex_hold.h"

#include "corvane/launcher_shared.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/wait.h"

DrawingMutexHold::DrawingMutexHold() : mutex_(Launcher().Objects.DrawingMutex) {
  const std::uint32_t result = kernel::WaitForObject(mutex_, kernel::kInfinite);
  held_ = result == kernel::kWaitObject0 || result == kernel::kWaitAbandoned0;
}

DrawingMutexHold::~DrawingMutexHold() {
  // After a failed wait this thread does not own the mutex.
  if (held_) kernel::ReleaseMutex(mutex_);
}
