#include "sim/navi/memory_hold.h"

#include <sys/mman.h>
#include <unistd.h>

namespace sim::navi {

MemoryHold::~MemoryHold() { Release(); }

bool MemoryHold::Hold(std::uint64_t bytes) {
  if (bytes == bytes_) return true;
  Release();
  if (bytes == 0) return true;
  // A mapping of its own, so that giving it back returns the pages to the host at once.
  void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return false;
  const std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  auto* bytesAt = static_cast<volatile std::uint8_t*>(memory);
  for (std::uint64_t at = 0; at < bytes; at += page) bytesAt[at] = static_cast<std::uint8_t>(at / page | 1);
  memory_ = memory;
  bytes_ = bytes;
  return true;
}

void MemoryHold::Release() {
  if (memory_) ::munmap(memory_, bytes_);
  memory_ = nullptr;
  bytes_ = 0;
}

}  // namespace sim::navi
