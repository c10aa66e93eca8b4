#include "platform/pixbase/comm_map.h"

#include <atomic>
#include <bit>

#include "platform/pixbase/shared_block.h"

namespace pixbase {

// The unit's words are little-endian, as this host's.
static_assert(std::endian::native == std::endian::little);

namespace {

SharedBlock& CommMapBlock() {
  static SharedBlock* block = new SharedBlock(kCommMapName, {}, kCommMapBytes);
  return *block;  // never destroyed, as the screen
}

}  // namespace

std::uint8_t* CommMap() { return static_cast<std::uint8_t*>(CommMapBlock().data()); }

void PostNoticeMagic(std::uint32_t value) {
  static_assert(kNoticeMagicOffset % alignof(std::uint32_t) == 0);
  auto& word = *reinterpret_cast<std::uint32_t*>(CommMap() + kNoticeMagicOffset);
  std::atomic_ref(word).store(value, std::memory_order_release);
}

}  // namespace pixbase
