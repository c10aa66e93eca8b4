/*
 * Maps the shared block and stores its address for the launcher on success alone.
 */
#include "corvane/comm_map_file.h"

#include "corvane/launcher_shared.h"

CommMapOpen OpenCommMapFile() {
  void* view = nullptr;
  const CommMapOpen result = MapNamedSection(COMM_MAP_NAME, COMM_MAP_BYTES, &view);
  if (result == CommMapOpen::Mapped) Launcher().CommMap = static_cast<CommMapFile*>(view);
  return result;
}
