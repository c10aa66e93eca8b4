#include "corvane/frame_rules/mcu_record.h"

#include <atomic>

#include "corvane/launcher_shared.h"
#include "platform/kernel/frame_counter.h"

namespace {

std::uint8_t* RecordByte(std::size_t n) {
  CommMapFile* map = Launcher().CommMap;
  if (!map || n >= MCU_STATE_RECORD_BYTES) return nullptr;
  return &map->McuState[n];
}

}  // namespace

std::uint8_t FrameByte(std::size_t n) {
  std::uint8_t* byte = RecordByte(n);
  return byte ? std::atomic_ref(*byte).load(std::memory_order_acquire) : 0;
}

void SetFrameByte(std::size_t n, std::uint8_t value) {
  std::uint8_t* byte = RecordByte(n);
  if (!byte) return;
  std::atomic_ref(*byte).store(value, std::memory_order_release);
  // A rewritten ModeCode is a new frame to the programs that poll the record.
  if (n == 1) kernel::StepFrameCounter();
}
