/*
 * Judges from a program's slot whether the launcher can command it, and closes its handles;
 * kNoHandle and kInvalidHandle both count as no handle.
 */
#include "corvane/app_slot.h"

#include "platform/kernel/process.h"

bool AppSlotHasEvent(const AppSlot& slot) {
  return slot.Event != kernel::kNoHandle && slot.Event != kernel::kInvalidHandle;
}

// An unknown process or a failed query counts as not ended, so AppSlotCanAnswer then rests on
// Ready and the event.
bool AppSlotProcessEnded(const AppSlot& slot) {
  if (slot.Process == kernel::kNoHandle || slot.Process == kernel::kInvalidHandle) return false;
  std::uint32_t exitCode = kernel::kStillActive;
  return kernel::GetExitCode(slot.Process, &exitCode) && exitCode != kernel::kStillActive;
}

bool AppSlotCanAnswer(const AppSlot& slot) {
  return slot.Ready != 0 && AppSlotHasEvent(slot) && !AppSlotProcessEnded(slot);
}

namespace {

void CloseIfOpen(kernel::Handle handle) {
  if (handle != kernel::kNoHandle && handle != kernel::kInvalidHandle) kernel::CloseHandle(handle);
}

}  // namespace

void EmptyAppSlot(AppSlot& slot) {
  CloseIfOpen(slot.Process);
  CloseIfOpen(slot.Thread);
  CloseIfOpen(slot.Event);
  slot = AppSlot{};
}
