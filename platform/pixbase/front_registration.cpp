#include "platform/pixbase/front_registration.h"

#include <atomic>

#include "platform/pixbase/comm_map.h"

namespace {

// The first four bytes of the ModeNotice, read as one word. The launcher writes the notice under
// the DrawingMutex, which the programs hold while they compare it.
std::uint32_t ModeNoticeHead() {
  static_assert(pixbase::kModeNoticeOffset % alignof(std::uint32_t) == 0);
  auto& word = *reinterpret_cast<std::uint32_t*>(pixbase::CommMap() + pixbase::kModeNoticeOffset);
  return std::atomic_ref(word).load(std::memory_order_acquire);
}

}  // namespace

uint16_t DD_GetRegisterAppId() { return static_cast<uint16_t>(ModeNoticeHead() & 0xFFFF); }

uint8_t DD_GetRegisterLastMode() { return static_cast<uint8_t>(ModeNoticeHead() >> 16); }
