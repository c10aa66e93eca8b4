// "DeCompress", the one export of lzip.dll: a stream of lzip_format.h into a destination that the
// caller has sized by the stream's stated output length.
#include <lz4.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/lzip/lzip_format.h"

namespace {

void DebugLine(const char* what) { std::fprintf(stderr, "[lzip] DeCompress: %s\n", what); }

struct Chunk {
  const unsigned char* data;
  uint32_t length;
  bool stored;
};

// Reads the word of the chunk at `offset`; fails when the word or its bytes run past the stream.
bool ReadChunk(const unsigned char* stream, size_t streamLength, size_t& offset, Chunk& chunk) {
  if (streamLength - offset < lzip::kChunkWordSize) return false;
  uint32_t word = lzip::ReadLe32(stream + offset);
  offset += lzip::kChunkWordSize;
  chunk.length = word & lzip::kChunkLengthMask;
  chunk.stored = (word & lzip::kStoredChunkBit) != 0;
  if (streamLength - offset < chunk.length) return false;
  chunk.data = stream + offset;
  offset += chunk.length;
  return true;
}

// Walks every chunk word before anything is written, so that a truncated stream, a chunk that runs
// past the stream or bytes after the last chunk leave the destination untouched.
bool ChunksFitStream(const unsigned char* stream, size_t streamLength, const lzip::StreamHeader& header) {
  size_t offset = lzip::kHeaderSize;
  Chunk chunk{};
  for (uint32_t i = 0; i < header.chunkCount; ++i) {
    if (!ReadChunk(stream, streamLength, offset, chunk)) return false;
    if (chunk.stored && chunk.length != lzip::ChunkOutputLength(header, i)) return false;
  }
  return offset == streamLength;
}

// Each chunk goes to its own place in the destination, with the chunk's output length as the
// capacity that LZ4 may write, so no chunk can write into the next one or past the output.
bool DecodeChunks(const unsigned char* stream, const lzip::StreamHeader& header, size_t streamLength,
                  unsigned char* destination) {
  size_t offset = lzip::kHeaderSize;
  Chunk chunk{};
  for (uint32_t i = 0; i < header.chunkCount; ++i) {
    ReadChunk(stream, streamLength, offset, chunk);
    unsigned char* out = destination + size_t(i) * header.chunkSize;
    uint32_t expected = lzip::ChunkOutputLength(header, i);
    if (chunk.stored) {
      std::memcpy(out, chunk.data, expected);
      continue;
    }
    int decoded = LZ4_decompress_safe(reinterpret_cast<const char*>(chunk.data), reinterpret_cast<char*>(out),
                                      static_cast<int>(chunk.length), static_cast<int>(expected));
    if (decoded < 0 || static_cast<uint32_t>(decoded) != expected) return false;
  }
  return true;
}

}  // namespace

// Decompresses `source` into `destination` and sets *outputLength to the bytes written. Returns
// non-zero on success; 0 for a missing argument, a damaged stream or one that does not decompress
// to exactly its stated length, with *outputLength 0. Nothing is ever written past the stated
// output length; a chunk found damaged while decoding may leave the chunks before it written.
extern "C" __attribute__((visibility("default"))) int DeCompress(const void* source, uint32_t sourceLength,
                                                                 void* destination, uint32_t* outputLength) {
  if (outputLength != nullptr) *outputLength = 0;
  if (source == nullptr || destination == nullptr || outputLength == nullptr) {
    DebugLine("missing argument");
    return 0;
  }
  const auto* stream = static_cast<const unsigned char*>(source);
  auto header = lzip::ReadStreamHeader(stream, sourceLength);
  if (!header) {
    DebugLine("not a stream (bad magic or header)");
    return 0;
  }
  if (!ChunksFitStream(stream, sourceLength, *header)) {
    DebugLine("damaged stream (a chunk runs past the stream or its stated length)");
    return 0;
  }
  if (!DecodeChunks(stream, *header, sourceLength, static_cast<unsigned char*>(destination))) {
    DebugLine("damaged stream (a chunk does not decode to its stated length)");
    return 0;
  }
  *outputLength = header->outputLength;
  return 1;
}
