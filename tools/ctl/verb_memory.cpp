/*
 * Sets how many bytes count as in use, then reads the memory status back, so the available and
 * total figures printed are those after the change and not before it.
 */
#include "platform/kernel/memory_status.h"
#include "tools/ctl/verbs.h"

namespace ctl {

int VerbMemory(const Args& args, std::FILE* out) {
  unsigned long long bytes = 0;
  if (args.size() != 1 || !ParseNumber(args[0], &bytes)) {
    std::fprintf(stderr, "usage: unit-ctl memory BYTES\n");
    return 2;
  }
  kernel::SetMemoryInUse(bytes);
  const kernel::MemoryStatus status = kernel::GetMemoryStatus();
  std::fprintf(out, "memory in use %llu bytes; available %llu of %llu\n", bytes,
               static_cast<unsigned long long>(status.availablePhysical),
               static_cast<unsigned long long>(status.totalPhysical));
  return 0;
}

}  // namespace ctl
