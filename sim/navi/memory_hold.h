#pragma once
// Memory the stand-in holds on purpose, as a navigation program loading maps does: private pages,
// every one written, so that they count against the unit's free memory.
#include <cstddef>
#include <cstdint>

namespace sim::navi {

class MemoryHold {
 public:
  MemoryHold() = default;
  ~MemoryHold();
  MemoryHold(const MemoryHold&) = delete;
  MemoryHold& operator=(const MemoryHold&) = delete;

  // Holds exactly `bytes` (0: nothing), giving back what was held before. False when the host
  // refused the memory; nothing is held then.
  bool Hold(std::uint64_t bytes);
  std::uint64_t held() const { return bytes_; }

 private:
  void Release();

  void* memory_ = nullptr;
  std::uint64_t bytes_ = 0;
};

}  // namespace sim::navi
