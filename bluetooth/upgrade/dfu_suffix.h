#pragma once
// The DFU 1.0 file suffix: the last 16 bytes of an image (device, product and vendor, the DFU
// version, the signature "UFD", its length 16 and the DFU CRC over every byte before the CRC).
// An image is taken only with a valid suffix, so a file that is no DFU image, or one cut short or
// damaged on its way, never reaches the module.
#include <cstdint>
#include <span>

namespace bluetooth {

// The DFU CRC: CRC-32 (reflected polynomial 0xEDB88320) from 0xFFFFFFFF, without the final
// inversion.
std::uint32_t DfuCrc(std::span<const std::uint8_t> bytes);

// True when the image ends in a valid suffix: at least 16 bytes, signature "UFD", length 16 and the
// CRC of the image less its last four bytes. Device, product, vendor and version are not checked.
// Otherwise false with the reason in `why`.
bool HasValidDfuSuffix(std::span<const std::uint8_t> image, const char16_t** why);

}  // namespace bluetooth
