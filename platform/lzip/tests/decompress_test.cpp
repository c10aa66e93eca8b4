/*
 * Checks the built lzip.dll against streams made by the project's own writer, and the header
 * reader and the writer's limits directly. Data goes through Compress, is left whole or damaged,
 * and is run into a GuardedDestination whose size comes from the stream's stated length.
 * DeCompress is told no capacity, so the guard bytes behind the destination are what shows a write
 * past the end. The fixture loads the library before each test that calls it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/lzip/lzip_format.h"
#include "platform/lzip/tests/lzip_dll.h"
#include "platform/lzip/writer/lzip_writer.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Far below the writer's default of 256 KiB, so a few thousand bytes already cross several chunk
// boundaries.
constexpr uint32_t kSmallChunk = 4096;
constexpr size_t kGuardBytes = 64;
constexpr unsigned char kGuard = 0xA5;

// Rows of a horizontal gradient with a little noise: compresses, but not to nothing.
Bytes ImageLikeData(size_t size, unsigned seed = 1) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(seed);
  Bytes data(size);
  // Runs of seven equal bytes compress well. The largest value is 1599 / 7 = 228 plus 1 of noise,
  // which still fits a byte.
  for (size_t i = 0; i < size; ++i) data[i] = static_cast<unsigned char>((i % 1600) / 7 + (random() % 64 == 0));
  return data;
}

Bytes RandomData(size_t size, unsigned seed = 2) {
  std::mt19937 random(seed);
  Bytes data(size);
  for (auto& b : data) b = static_cast<unsigned char>(random());
  return data;
}

Bytes Compress(const Bytes& data, int level = lzip::kDefaultLevel, uint32_t chunkSize = kSmallChunk) {
  auto stream = lzip::CompressStream(data, level, chunkSize);
  // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a failure
  // the caller goes on with an empty stream.
  EXPECT_TRUE(stream.has_value());
  return stream.value_or(Bytes{});
}

// A destination of `capacity` bytes followed by guard bytes, both filled with the guard value, so a
// test sees what was written and that nothing went past the end.
struct GuardedDestination {
  // With capacity 0 the guard bytes still give a buffer with a non-null address; the empty round
  // trip needs that, since DeCompress refuses a null destination.
  explicit GuardedDestination(size_t capacity) : capacity(capacity), bytes(capacity + kGuardBytes, kGuard) {}
  bool GuardIntact() const {
    for (size_t i = capacity; i < bytes.size(); ++i)
      if (bytes[i] != kGuard) return false;
    return true;
  }
  bool Untouched() const { return GuardIntact() && std::all_of(bytes.begin(), bytes.begin() + capacity, [](auto b) { return b == kGuard; }); }
  Bytes Written() const { return Bytes(bytes.begin(), bytes.begin() + capacity); }
  size_t capacity;
  Bytes bytes;
};

class DeCompressTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test calls into a library that
  // did not load.
  void SetUp() override { ASSERT_TRUE(dll.Loaded()) << "lzip.dll not loaded from " << LZIP_DLL_PATH; }

  // Decompresses into a guarded destination sized by the stream's stated length (as the launcher
  // checks it against its region), or by `capacity` when the header cannot be read.
  int Run(const Bytes& stream, GuardedDestination& out, uint32_t& outputLength) {
    // Neither a valid length in these tests nor the 0 of a failure, so a call that leaves the
    // output length alone is noticed.
    outputLength = 12345;
    return dll.DeCompress(stream.data(), static_cast<uint32_t>(stream.size()), out.bytes.data(), &outputLength);
  }

  static size_t Capacity(const Bytes& stream, size_t fallback) {
    return lzip::StatedOutputLength(stream.data(), stream.size()).value_or(fallback);
  }

  LzipDll dll;
};

struct RoundTripCase {
  const char* name;
  size_t size;
  bool random;
  int level;
};

TEST_F(DeCompressTest, RoundTripsEverySizeAndChunkBoundary) {
  const RoundTripCase cases[] = {
      {"empty", 0, false, 9},
      {"one byte", 1, false, 9},
      {"below a chunk", kSmallChunk - 1, false, 9},
      {"exactly a chunk", kSmallChunk, false, 9},
      {"a chunk and a byte", kSmallChunk + 1, false, 9},
      {"several chunks", 3 * kSmallChunk + 17, false, 9},
      {"several chunks, fast level", 3 * kSmallChunk + 17, false, 0},
      {"incompressible chunks are stored", 2 * kSmallChunk + 5, true, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes data = c.random ? RandomData(c.size) : ImageLikeData(c.size);
    Bytes stream = Compress(data, c.level);
    // Fatal on purpose: the destination below is sized by c.size, and DeCompress writes as many
    // bytes as the stream states.
    ASSERT_EQ(lzip::StatedOutputLength(stream.data(), stream.size()), c.size);
    GuardedDestination out(c.size);
    uint32_t outputLength = 0;
    EXPECT_NE(Run(stream, out, outputLength), 0);
    EXPECT_EQ(outputLength, c.size);
    EXPECT_EQ(out.Written(), data);
    EXPECT_TRUE(out.GuardIntact());
  }
}

TEST_F(DeCompressTest, CompressibleDataGetsSmaller) {
  Bytes data = ImageLikeData(8 * kSmallChunk);
  EXPECT_LT(Compress(data).size(), data.size() / 2);
  Bytes random = RandomData(8 * kSmallChunk);
  // Random chunks must cost no more than being stored: 32768 bytes of data, 16 of header and 8
  // words of 4 bytes, 32816 in all.
  EXPECT_LE(Compress(random).size(), random.size() + lzip::kHeaderSize + 8 * lzip::kChunkWordSize);
}

// Offsets into a stream of three chunks made by Compress(ImageLikeData(kDamageSize)).
constexpr size_t kDamageSize = 2 * kSmallChunk + 2000;
constexpr size_t kFirstChunkWord = lzip::kHeaderSize;

uint32_t FirstChunkLength(const Bytes& s) { return lzip::ReadLe32(s.data() + kFirstChunkWord) & lzip::kChunkLengthMask; }
// Steps over the first two chunks by their own length words, so it fits only an undamaged stream
// of three chunks. If the first chunk held 100 bytes, the second word would be at 16 + 4 + 100 =
// 120.
size_t LastChunkWord(const Bytes& s) {
  size_t at = kFirstChunkWord;
  for (int i = 0; i < 2; ++i) at += lzip::kChunkWordSize + (lzip::ReadLe32(s.data() + at) & lzip::kChunkLengthMask);
  return at;
}
void Put32(Bytes& s, size_t at, uint32_t v) { lzip::WriteLe32(s.data() + at, v); }

struct DamageCase {
  const char* name;
  std::function<void(Bytes&)> damage;
  bool refusedBeforeWriting;  // found by the walk over the chunk words, before any byte is written
};

TEST_F(DeCompressTest, DamagedStreamsAreRefusedWithoutWritingPastTheStatedLength) {
  // The undamaged header states 10192 bytes in 3 chunks of 4096. A count of 4 contradicts that,
  // and so does a chunk size of 8192, which gives 2 chunks. Stating 10191 or 10193 bytes still
  // gives 3 chunks, so the header and the chunk walk pass; the fault shows only when the last
  // chunk decodes to 2000 bytes where 1999 or 2001 are expected.
  const DamageCase cases[] = {
      {"bad magic", [](Bytes& s) { s[0] = 'X'; }, true},
      {"shorter than a header", [](Bytes& s) { s.resize(lzip::kHeaderSize - 1); }, true},
      {"header only", [](Bytes& s) { s.resize(lzip::kHeaderSize); }, true},
      {"cut inside a chunk word", [](Bytes& s) { s.resize(kFirstChunkWord + 2); }, true},
      {"cut inside the last chunk", [](Bytes& s) { s.resize(s.size() - 5); }, true},
      {"a byte after the last chunk", [](Bytes& s) { s.push_back(0); }, true},
      {"chunk count one more", [](Bytes& s) { Put32(s, 12, 4); }, true},
      {"chunk size that does not fit the count", [](Bytes& s) { Put32(s, 8, kSmallChunk * 2); }, true},
      {"chunk size zero", [](Bytes& s) { Put32(s, 8, 0); }, true},
      {"chunk size above the limit", [](Bytes& s) { Put32(s, 8, lzip::kMaxChunkSize + 1); }, true},
      {"first chunk runs past the stream", [](Bytes& s) { Put32(s, kFirstChunkWord, uint32_t(s.size())); }, true},
      {"chunk length with every bit set", [](Bytes& s) { Put32(s, kFirstChunkWord, 0xFFFFFFFFu); }, true},
      {"compressed chunk marked stored",
       [](Bytes& s) { Put32(s, kFirstChunkWord, FirstChunkLength(s) | lzip::kStoredChunkBit); }, true},
      // The stream decompresses to one byte more than it states: the last chunk overflows its place.
      {"output longer than stated", [](Bytes& s) { Put32(s, 4, kDamageSize - 1); }, false},
      {"output shorter than stated", [](Bytes& s) { Put32(s, 4, kDamageSize + 1); }, false},
      // A match reaching back before the start of its chunk.
      {"match offset before the output",
       [](Bytes& s) {
         size_t at = LastChunkWord(s) + lzip::kChunkWordSize;
         s[at] = 0x0F;  // no literals, a match
         // These two bytes are the match offset, 65535. Nothing of this chunk has been decoded
         // yet, so there is no output to reach back to. The chunk's word is unchanged, so the walk
         // over the words passes and decoding has to refuse it.
         s[at + 1] = 0xFF;
         s[at + 2] = 0xFF;
       },
       false},
  };
  const Bytes valid = Compress(ImageLikeData(kDamageSize));
  // LastChunkWord counts on three chunks.
  ASSERT_EQ(lzip::ReadLe32(valid.data() + 12), 3u);
  // The last chunk has to be an LZ4 block: in a stored one the bytes of the match offset case
  // would be plain data and decode without error.
  ASSERT_EQ(lzip::ReadLe32(valid.data() + LastChunkWord(valid)) & lzip::kStoredChunkBit, 0u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes stream = valid;
    c.damage(stream);
    // Sized after the damage, from the length the stream now states: when that is one byte short,
    // the first byte too many would land on a guard byte. A header that cannot be read falls back
    // to the undamaged size.
    GuardedDestination out(Capacity(stream, kDamageSize));
    uint32_t outputLength = 0;
    EXPECT_EQ(Run(stream, out, outputLength), 0);
    EXPECT_EQ(outputLength, 0u);
    EXPECT_TRUE(out.GuardIntact());
    // The other cases fail while decoding, when earlier chunks may already be in the destination,
    // so for them only the guard is checked.
    if (c.refusedBeforeWriting) {
      EXPECT_TRUE(out.Untouched());
    }
  }
}

TEST_F(DeCompressTest, MissingArgumentsFail) {
  Bytes stream = Compress(ImageLikeData(100));
  Bytes out(100);
  // Not 0, so the check after the first call proves that a failing call resets it.
  uint32_t outputLength = 7;
  EXPECT_EQ(dll.DeCompress(nullptr, 10, out.data(), &outputLength), 0);
  EXPECT_EQ(outputLength, 0u);
  EXPECT_EQ(dll.DeCompress(stream.data(), uint32_t(stream.size()), nullptr, &outputLength), 0);
  // With no place to report a length, the return value alone carries the failure.
  EXPECT_EQ(dll.DeCompress(stream.data(), uint32_t(stream.size()), out.data(), nullptr), 0);
}

TEST(StatedOutputLength, ReadsOnlyAWellFormedHeader) {
  Bytes stream = Compress(ImageLikeData(5 * kSmallChunk + 3));
  EXPECT_EQ(lzip::StatedOutputLength(stream.data(), stream.size()), 5 * kSmallChunk + 3);
  // The header alone is enough, as the chunks behind it are not looked at; one byte less is
  // refused.
  EXPECT_EQ(lzip::StatedOutputLength(stream.data(), lzip::kHeaderSize), 5 * kSmallChunk + 3);
  EXPECT_EQ(lzip::StatedOutputLength(stream.data(), lzip::kHeaderSize - 1), std::nullopt);
  EXPECT_EQ(lzip::StatedOutputLength(nullptr, 100), std::nullopt);
  stream[3] = '2';
  EXPECT_EQ(lzip::StatedOutputLength(stream.data(), stream.size()), std::nullopt);
}

TEST(CompressStream, RefusesChunkSizesOutsideTheFormat) {
  Bytes data(10);
  // A chunk size of 0 has no chunk count: ChunkCountFor would divide by it.
  EXPECT_FALSE(lzip::CompressStream(data, 9, 0).has_value());
  EXPECT_FALSE(lzip::CompressStream(data, 9, lzip::kMaxChunkSize + 1).has_value());
  // The limit itself is allowed, even with data much shorter than one chunk.
  EXPECT_TRUE(lzip::CompressStream(data, 9, lzip::kMaxChunkSize).has_value());
}

}  // namespace
