#pragma once
// A colour pack stream let into a region of the image map as the launcher lets it in: only when the
// length its header states fits the region, into a destination of exactly that length, so that a
// write past it is an address sanitizer report. DeCompress then gives the stated length or fails
// with 0; anything else aborts. Shared by the fuzz target (the library compiled in) and the test
// that replays the inputs through the built lzip.dll.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "platform/lzip/lzip_format.h"

namespace lzip {

using DeCompressFunction = int (*)(const void*, uint32_t, void*, uint32_t*);

// The larger region of the image map: the programs' images.
inline constexpr size_t kFuzzRegionBytes = 0xC00000;

inline void DecompressStreamInput(std::span<const std::uint8_t> bytes, DeCompressFunction deCompress) {
  const std::optional<uint32_t> stated = StatedOutputLength(bytes.data(), bytes.size());
  if (!stated || *stated > kFuzzRegionBytes) return;
  const std::unique_ptr<unsigned char[]> destination(new unsigned char[*stated]);
  uint32_t length = 0xFFFFFFFFu;
  const int ok = deCompress(bytes.data(), static_cast<uint32_t>(bytes.size()), destination.get(), &length);
  if (ok ? length != *stated : length != 0) std::abort();
}

}  // namespace lzip
