#pragma once
// The stream that "lzip.dll" DeCompress reads and the pack writer makes. All fields little-endian.
//
//   offset  size  field
//   0       4     magic "VLZ1"
//   4       4     output length: the exact number of bytes the stream decompresses to
//   8       4     chunk size: every chunk but the last decompresses to this many bytes
//   12      4     chunk count: output length / chunk size, rounded up (0 for an empty output)
//   16      ...   chunk count chunks, each a 32-bit word and its bytes:
//                   bits 0..30 the number of bytes that follow, bit 31 set when they are stored
//                   as they are, clear when they are one LZ4 block
//
// The chunks end exactly at the end of the stream. Readers of the header (the launcher, before it
// lets a stream into a region of the image map) use ReadStreamHeader or StatedOutputLength; this
// header needs no library.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

namespace lzip {

inline constexpr unsigned char kMagic[4] = {'V', 'L', 'Z', '1'};
inline constexpr size_t kHeaderSize = 16;
inline constexpr size_t kChunkWordSize = 4;
inline constexpr uint32_t kStoredChunkBit = 0x80000000u;
inline constexpr uint32_t kChunkLengthMask = 0x7FFFFFFFu;
inline constexpr uint32_t kDefaultChunkSize = 256 * 1024;
inline constexpr uint32_t kMaxChunkSize = 16 * 1024 * 1024;

struct StreamHeader {
  uint32_t outputLength = 0;
  uint32_t chunkSize = 0;
  uint32_t chunkCount = 0;
};

inline uint32_t ReadLe32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline void WriteLe32(unsigned char* p, uint32_t value) {
  p[0] = static_cast<unsigned char>(value);
  p[1] = static_cast<unsigned char>(value >> 8);
  p[2] = static_cast<unsigned char>(value >> 16);
  p[3] = static_cast<unsigned char>(value >> 24);
}

inline uint32_t ChunkCountFor(uint32_t outputLength, uint32_t chunkSize) {
  return static_cast<uint32_t>((uint64_t(outputLength) + chunkSize - 1) / chunkSize);
}

// The header of a stream, or nothing when the stream is shorter than a header, has another magic,
// a chunk size of 0 or above kMaxChunkSize, or a chunk count that does not fit its output length.
inline std::optional<StreamHeader> ReadStreamHeader(const void* stream, size_t length) {
  if (stream == nullptr || length < kHeaderSize) return std::nullopt;
  const auto* p = static_cast<const unsigned char*>(stream);
  if (std::memcmp(p, kMagic, sizeof kMagic) != 0) return std::nullopt;
  StreamHeader header{ReadLe32(p + 4), ReadLe32(p + 8), ReadLe32(p + 12)};
  if (header.chunkSize == 0 || header.chunkSize > kMaxChunkSize) return std::nullopt;
  if (header.chunkCount != ChunkCountFor(header.outputLength, header.chunkSize)) return std::nullopt;
  return header;
}

// The number of bytes a stream says it decompresses to (see ReadStreamHeader for nothing).
inline std::optional<uint32_t> StatedOutputLength(const void* stream, size_t length) {
  auto header = ReadStreamHeader(stream, length);
  if (!header) return std::nullopt;
  return header->outputLength;
}

// The number of bytes chunk `index` of a valid header decompresses to.
inline uint32_t ChunkOutputLength(const StreamHeader& header, uint32_t index) {
  uint64_t start = uint64_t(index) * header.chunkSize;
  uint64_t left = header.outputLength - start;
  return static_cast<uint32_t>(left < header.chunkSize ? left : header.chunkSize);
}

}  // namespace lzip
