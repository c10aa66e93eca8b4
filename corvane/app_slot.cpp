#include "corvane/app_slot.h"

#include "platform/kernel/process.h"

bool AppSlotHasEvent(const AppSlot& slot) {
  return slot.Event != kernel::kNoHandle && slot.Event != kernel::kInvalidHandle;
}

bool AppSlotProcessEnded(const AppSlot& slot) {
  if (slot.Process == kernel::kNoHandle || slot.Process == kernel::kInvalidHandle) return false;
  std::uint32_t exitCode = kernel::kStillActive;
  return kernel::GetExitCode(slot.Process, &exitCode) && exitCode != kernel::kStillActive;
}

bool AppSlotCanAnswer(const AppSlot& slot) {
  return slot.Ready != 0 && AppSlotHasEvent(slot) && !AppSlotProcessEnded(slot);
}
