// The compressing side of the lzip stream, for the pack writer and the tests.
#include "platform/lzip/writer/lzip_writer.h"

#include <lz4.h>
#include <lz4hc.h>

#include <algorithm>
#include <limits>
#include <thread>

namespace lzip {
namespace {

// One chunk compressed into `out` (sized by LZ4_compressBound); the bytes used, 0 when it did not
// get smaller than the input.
int CompressChunk(std::span<const unsigned char> in, std::vector<char>& out, int level) {
  const auto* src = reinterpret_cast<const char*>(in.data());
  int inLength = static_cast<int>(in.size());
  int capacity = static_cast<int>(out.size());
  // LZ4's default mode takes no level, so 0 and below go there and the level is passed on only to
  // HC.
  int used = level <= 0 ? LZ4_compress_default(src, out.data(), inLength, capacity)
                        : LZ4_compress_HC(src, out.data(), inLength, capacity, level);
  // LZ4 reports failure as 0 or less, so failure and no gain both end as 0: 100 bytes packed into
  // 100 give 0, into 99 give 99.
  return used > 0 && used < inLength ? used : 0;
}

}  // namespace

std::optional<std::vector<unsigned char>> CompressStream(std::span<const unsigned char> data, int level,
                                                         uint32_t chunkSize) {
  if (chunkSize == 0 || chunkSize > kMaxChunkSize) return std::nullopt;
  // The header holds the length in 32 bits; the cast below would cut a longer one.
  if (data.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  StreamHeader header{static_cast<uint32_t>(data.size()), chunkSize, 0};
  header.chunkCount = ChunkCountFor(header.outputLength, chunkSize);

  // Chunks are independent, so they are compressed side by side; the stream is joined in order.
  std::vector<std::vector<char>> packed(header.chunkCount);
  std::vector<int> used(header.chunkCount, 0);
  // hardware_concurrency may return 0; the lower bound of 1 keeps the stride above zero, and with
  // no chunks the one worker finds nothing to do.
  unsigned workers = std::max(1u, std::min(std::thread::hardware_concurrency(), header.chunkCount));
  {
    // A jthread joins when destroyed, so leaving this scope waits for the workers; only then are
    // packed and used complete for the loop that builds the stream.
    std::vector<std::jthread> pool;
    for (unsigned w = 0; w < workers; ++w) {
      pool.emplace_back([&, w] {
        // With 4 workers, worker 1 takes chunks 1, 5, 9 and so on; no two workers share a slot, so
        // the vectors need no lock.
        for (uint32_t i = w; i < header.chunkCount; i += workers) {
          auto in = data.subspan(size_t(i) * chunkSize, ChunkOutputLength(header, i));
          packed[i].resize(static_cast<size_t>(LZ4_compressBound(static_cast<int>(in.size()))));
          used[i] = CompressChunk(in, packed[i], level);
        }
      });
    }
  }

  std::vector<unsigned char> stream(kHeaderSize);
  std::copy(std::begin(kMagic), std::end(kMagic), stream.begin());
  WriteLe32(stream.data() + 4, header.outputLength);
  WriteLe32(stream.data() + 8, header.chunkSize);
  WriteLe32(stream.data() + 12, header.chunkCount);
  for (uint32_t i = 0; i < header.chunkCount; ++i) {
    auto in = data.subspan(size_t(i) * chunkSize, ChunkOutputLength(header, i));
    bool stored = used[i] == 0;
    uint32_t length = stored ? static_cast<uint32_t>(in.size()) : static_cast<uint32_t>(used[i]);
    // Kept as an offset, since the resize may move the stream's memory.
    size_t at = stream.size();
    stream.resize(at + kChunkWordSize);
    WriteLe32(stream.data() + at, length | (stored ? kStoredChunkBit : 0));
    if (stored) {
      stream.insert(stream.end(), in.begin(), in.end());
    } else {
      const auto* bytes = reinterpret_cast<const unsigned char*>(packed[i].data());
      // The packed buffer still has its worst-case size; only its first used[i] bytes are data.
      stream.insert(stream.end(), bytes, bytes + used[i]);
    }
  }
  return stream;
}

}  // namespace lzip
