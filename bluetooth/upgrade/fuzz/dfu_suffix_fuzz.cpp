// Any file as an image: the suffix check never crashes, and a file it takes keeps taking it when its
// CRC is made again over the same bytes (the check reads only the last 16 bytes and the CRC range).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bluetooth/upgrade/dfu_suffix.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  using namespace bluetooth;
  const char16_t* why = u"";
  const bool valid = HasValidDfuSuffix(std::span(data, size), &why);
  if (size < 16) {
    if (valid) std::abort();
    return 0;
  }
  // The same bytes with a correct suffix laid over the end are taken; one changed byte is not.
  std::vector<std::uint8_t> image(data, data + size);
  std::uint8_t* s = image.data() + size - 16;
  s[8] = 'U', s[9] = 'F', s[10] = 'D', s[11] = 16;
  const std::uint32_t crc = DfuCrc(std::span(image).first(size - 4));
  for (int i = 0; i < 4; ++i) s[12 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
  if (!HasValidDfuSuffix(image, &why)) std::abort();
  image[0] ^= 0x01;
  if (size > 4 && HasValidDfuSuffix(image, &why)) std::abort();
  return 0;
}
