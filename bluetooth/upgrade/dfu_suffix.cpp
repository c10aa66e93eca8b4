/*
 * Checks that an image ends in a valid suffix before the upgrade takes it, recomputing the CRC bit
 * by bit.
 */
#include "bluetooth/upgrade/dfu_suffix.h"

namespace bluetooth {

std::uint32_t DfuCrc(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const std::uint8_t b : bytes) {
    crc ^= b;
    // The mask is all ones when the low bit is set and zero otherwise, so the polynomial goes in
    // without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return crc;
}

bool HasValidDfuSuffix(std::span<const std::uint8_t> image, const char16_t** why) {
  constexpr std::size_t kSuffix = 16;
  if (image.size() < kSuffix) return *why = u"shorter than a DFU suffix", false;
  const std::uint8_t* s = image.data() + image.size() - kSuffix;
  if (s[8] != 'U' || s[9] != 'F' || s[10] != 'D') return *why = u"no DFU signature", false;
  if (s[11] != kSuffix) return *why = u"DFU suffix length not 16", false;
  // Little-endian: 78 56 34 12 gives 0x12345678.
  const std::uint32_t stored = s[12] | s[13] << 8 | s[14] << 16 | static_cast<std::uint32_t>(s[15]) << 24;
  if (stored != DfuCrc(image.first(image.size() - 4))) return *why = u"DFU CRC wrong", false;
  return true;
}

}  // namespace bluetooth
