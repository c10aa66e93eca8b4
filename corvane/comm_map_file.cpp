#include "corvane/comm_map_file.h"

#include "corvane/launcher_shared.h"
#include "platform/kernel/section.h"

CommMapOpen OpenCommMapFile() {
  const kernel::Handle section = kernel::CreateSection(COMM_MAP_NAME, COMM_MAP_BYTES);
  if (section == kernel::kNoHandle) return CommMapOpen::CreateFailed;
  void* view = kernel::SectionSize(section) >= COMM_MAP_BYTES ? kernel::MapSection(section) : nullptr;
  if (view == nullptr) {
    kernel::CloseHandle(section);
    return CommMapOpen::MapFailed;
  }
  // The handle is kept for the life of the launcher, so the section lives as long as the unit runs.
  Launcher().CommMap = static_cast<CommMapFile*>(view);
  return CommMapOpen::Mapped;
}
