/*
 * Thin wrappers that fix the name and starting state of three kernel objects; the kernel's handle
 * goes back unchanged and is not cached.
 */
#include "platform/pixbase/shared_objects.h"

#include "platform/kernel/event.h"
#include "platform/kernel/mutex.h"

uint32_t G2D_CreateMutex() { return kernel::CreateMutex(pixbase::kDrawingMutexName, false); }

uint32_t DD_CreateSynEvent() {
  return kernel::CreateEvent(pixbase::kSyncEventName, kernel::ResetMode::Auto, false);
}

uint32_t SysSave_CreateEvent() {
  return kernel::CreateEvent(pixbase::kSysSaveEventName, kernel::ResetMode::Auto, false);
}
