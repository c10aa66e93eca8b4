#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/lzip/lzip_format.h"

namespace lzip {

// LZ4 HC level for packs: packs are written once and decompressed on every program switch, so
// they take the slower, tighter compression; decompression speed does not depend on it.
inline constexpr int kDefaultLevel = 9;

// Compresses `data` into a stream of lzip_format.h (level 0 = plain LZ4, 1..12 = LZ4 HC). A chunk
// that does not get smaller is stored as it is. Nothing for an output above 4 GB or a chunk size
// of 0 or above kMaxChunkSize.
std::optional<std::vector<unsigned char>> CompressStream(std::span<const unsigned char> data,
                                                         int level = kDefaultLevel,
                                                         uint32_t chunkSize = kDefaultChunkSize);

}  // namespace lzip
