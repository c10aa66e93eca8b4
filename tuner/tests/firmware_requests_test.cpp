// The firmware requests of the microcontroller as Tuner answers them: request frames in (0xA0,
// 0xA1, 0xA4, 0xA5), the exact bytes written to "IRC1:" out, with the card's upgrade folders as
// the files. A request that gets no reply is followed by one that does, so the test knows the
// first wrote nothing: the next command the simulator receives is the second's reply.
#include <filesystem>
#include <fstream>
#include <numeric>

#include "platform/fs/card.h"
#include "tuner/firmware_requests.h"
#include "tuner/tests/tuner_fixture.h"

namespace tuner_testing {
namespace {

using shell_testing::kMustHappenMs;
using tuner::Firmware;

// n bytes counting up from `seed`, so that every block differs.
Bytes Pattern(std::size_t n, std::uint8_t seed = 1) {
  // The i / 251 term is needed because i * 7 alone repeats after 256 bytes: bytes 0 and 256 would
  // be equal, and so would blocks 1 and 3. With it byte 256 is one higher, so a reply built from
  // the wrong block shows up.
  Bytes bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 251);
  return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
// Here `from` counts from 0, while the requests number their blocks and positions from 1. The
// range must lie inside the vector, as nothing checks it.
Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// The block number goes in frame bytes 2 and 3, high byte first.
FrameBytes Block(std::uint16_t block) {
  return {{2, static_cast<std::uint8_t>(block >> 8)}, {3, static_cast<std::uint8_t>(block)}};
}
// The position is 32 bits in frame bytes 2 to 5, high byte first, with the count after it. 69900
// goes out as 00 01 11 0C.
FrameBytes Chunk(std::uint32_t position, std::uint8_t count) {
  return {{2, static_cast<std::uint8_t>(position >> 24)},
          {3, static_cast<std::uint8_t>(position >> 16)},
          {4, static_cast<std::uint8_t>(position >> 8)},
          {5, static_cast<std::uint8_t>(position)},
          {6, count}};
}

class FirmwareRequestsTest : public TunerTest {
 public:
  void SetUp() override {
    TunerTest::SetUp();
    // A fatal failure inside a helper returns only from that helper; the macro ends SetUp too.
    ASSERT_NO_FATAL_FAILURE(StartMicrocontroller());
    ASSERT_NO_FATAL_FAILURE(StartShell());
  }

  // A file of `length` bytes without writing them: a hole the host reads as zeros.
  void PutSparseFile(const std::string& relative, std::uintmax_t length) const {
    std::filesystem::create_directories(CardPath(relative).parent_path());
    // resize_file needs an existing file, so an empty one is made first; the temporary stream
    // closes it at the end of the statement.
    std::ofstream(CardPath(relative), std::ios::binary).flush();
    std::filesystem::resize_file(CardPath(relative), length);
  }

  // The reply to a request frame.
  Bytes Reply(ModeCode code, const FrameBytes& bytes = {}) {
    // Counted before the frame goes out, so the reply is the command at index `before` however
    // soon it comes.
    const std::size_t before = simulator_.Commands().size();
    SendTunerFrame(code, bytes);
    EXPECT_TRUE(simulator_.WaitForCommands(before + 1, kMustHappenMs)) << "a reply to 0x" << std::hex << +code;
    const std::vector<Bytes> all = Commands();
    // On a timeout the result is empty, which fails the caller's comparison instead of reading
    // past the end.
    return all.size() > before ? all[before] : Bytes{};
  }
  // A request that must get no reply, with a debug line that says `why`; then a request that gets
  // one (the fence), whose reply must be the next command.
  void ExpectNoReply(ModeCode code, const FrameBytes& bytes, std::u16string_view why, ModeCode fence,
                     const FrameBytes& fenceBytes = {}) {
    const std::size_t before = simulator_.Commands().size();
    const std::size_t lines = CountLines(Saw().Copy(), why);
    SendTunerFrame(code, bytes);
    // Exactly one new line is wanted, and it must be out by the time SendTunerFrame returns, since
    // nothing waits for it here.
    EXPECT_EQ(CountLines(Saw().Copy(), why), lines + 1) << "no line with: " << std::string(why.begin(), why.end());
    SendTunerFrame(fence, fenceBytes);
    ASSERT_TRUE(simulator_.WaitForCommands(before + 1, kMustHappenMs)) << "the fence's reply";
    const std::vector<Bytes> all = Commands();
    // Only the first byte is compared, so the fence must have another ModeCode than the refused
    // request, or a wrong reply would pass for the fence's.
    EXPECT_EQ(all[before][0], fence) << "a reply came to the refused request 0x" << std::hex << +code;
  }
};

TEST_F(FirmwareRequestsTest, AThousandByteImageHasEightBlocksTheLastPaddedWithZeros) {
  const Bytes image = Pattern(1000);
  PutCardFile("604@@MCU/mcu.bin", image);
  // 1000 / 128 is 7.8, rounded up to 8 blocks; the count follows the code, high byte first.
  EXPECT_EQ(Reply(0xA0), (Bytes{0xA0, 0x00, 0x08}));
  EXPECT_EQ(Firmware().FirmwareTotal.load(), 8u);
  EXPECT_EQ(Reply(0xA1, Block(1)), Join({{0xA1, 0x00, 0x01}, Slice(image, 0, 128)}));
  // Block 7 starts at 6 * 128 = 768.
  EXPECT_EQ(Reply(0xA1, Block(7)), Join({{0xA1, 0x00, 0x07}, Slice(image, 768, 128)}));
  // Block 8 starts at 896, where 104 bytes are left; 24 zeros fill it up to 128.
  EXPECT_EQ(Reply(0xA1, Block(8)), Join({{0xA1, 0x00, 0x08}, Slice(image, 896, 104), Bytes(24, 0)}));
  // Both ends of the range: blocks run from 1 to the count, so 9 and 0 are refused.
  ExpectNoReply(0xA1, Block(9), u"block 9 of 8", 0xA0);
  ExpectNoReply(0xA1, Block(0), u"block 0 of 8", 0xA0);
}

TEST_F(FirmwareRequestsTest, AnImageOfWholeBlocksEndsWithItsLastFullBlock) {
  const Bytes image = Pattern(256);
  PutCardFile("604@@MCU/mcu.bin", image);
  // 256 bytes are exactly 2 blocks; rounding up must not add an empty third.
  EXPECT_EQ(Reply(0xA0), (Bytes{0xA0, 0x00, 0x02}));
  EXPECT_EQ(Reply(0xA1, Block(2)), Join({{0xA1, 0x00, 0x02}, Slice(image, 128, 128)}));
  ExpectNoReply(0xA1, Block(3), u"block 3 of 2", 0xA0);
}

TEST_F(FirmwareRequestsTest, OnlyTheFirstImageOfTheFolderIsEverSent) {
  const Bytes first = Pattern(300, 3);
  PutCardFile("604@@MCU/a.bin", first);
  PutCardFile("604@@MCU/b.bin", Pattern(600, 9));
  std::filesystem::create_directories(CardPath("604@@MCU/0.bin"));  // a folder is no image
  // 3 blocks fit the 300 bytes of a.bin; the 600 bytes of b.bin would give 5.
  EXPECT_EQ(Reply(0xA0), (Bytes{0xA0, 0x00, 0x03}));
  EXPECT_EQ(Reply(0xA1, Block(3)), Join({{0xA1, 0x00, 0x03}, Slice(first, 256, 44), Bytes(84, 0)}));
}

TEST_F(FirmwareRequestsTest, ASeventyThousandByteModuleImageIsSentByPositionPaddedPastItsEnd) {
  const Bytes image = Pattern(70000);
  PutCardFile("604@@BT/module.dfu", image);
  // The reply to 0xA4 carries the length in bytes, not a block count: 0x00011170 is 70000.
  EXPECT_EQ(Reply(0xA4), (Bytes{0xA4, 0x00, 0x00, 0x00, 0x01, 0x11, 0x70}));
  // After 0xA4 the total counts chunks of 220 bytes: 70000 / 220 is 318.2, rounded up to 319. The
  // first 0xA5 below changes it to the length in bytes.
  EXPECT_EQ(Firmware().FirmwareTotal.load(), 319u);
  // Positions count from 1, so position 1 is image offset 0. The reply repeats position and count,
  // then has two zero bytes before the data.
  EXPECT_EQ(Reply(0xA5, Chunk(1, 220)), Join({{0xA5, 0x00, 0x00, 0x00, 0x01, 220, 0x00, 0x00}, Slice(image, 0, 220)}));
  EXPECT_EQ(Firmware().FirmwareTotal.load(), 70000u);
  // Position 69900 is offset 69899, which leaves 101 bytes of the image; 119 zeros bring the chunk
  // to the 220 asked for.
  EXPECT_EQ(Reply(0xA5, Chunk(69900, 220)),
            Join({{0xA5, 0x00, 0x01, 0x11, 0x0C, 220, 0x00, 0x00}, Slice(image, 69899, 101), Bytes(119, 0)}));
  // The count comes from the request and is not fixed at 220: 255, the largest one byte holds, is
  // served after the same 8 header bytes.
  EXPECT_EQ(Reply(0xA5, Chunk(221, 255)).size(), 8u + 255u);
}

TEST_F(FirmwareRequestsTest, RequestsOutsideWhatTheImageHoldsGetNoReply) {
  PutCardFile("604@@BT/module.dfu", Pattern(1000));
  ASSERT_EQ(Reply(0xA4).size(), 7u);
  ExpectNoReply(0xA5, Chunk(1, 0), u"a chunk of 0 bytes", 0xA4);
  ExpectNoReply(0xA5, Chunk(0, 220), u"position 0", 0xA4);
  PutCardFile("604@@BT/module.dfu", {});
  // An empty image is still announced, with length 0; only the request for its content gets no
  // reply.
  ASSERT_EQ(Reply(0xA4), (Bytes{0xA4, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
  ExpectNoReply(0xA5, Chunk(1, 220), u"module.dfu is empty", 0xA4);
}

TEST_F(FirmwareRequestsTest, AnImageWithMoreBlocksThanTheReplyCountsGetsNoReply) {
  // One byte more than 65535 * 128 = 8388480, so it needs block 65536, which the two count bytes
  // of the reply cannot hold.
  PutSparseFile("604@@MCU/big.bin", 8'388'481);
  PutCardFile("604@@BT/module.dfu", Pattern(10));
  ExpectNoReply(0xA0, {}, u"big.bin of 8388481 bytes has more blocks than 65535", 0xA4);
  ExpectNoReply(0xA1, Block(1), u"big.bin of 8388481 bytes has more blocks than 65535", 0xA4);
  std::filesystem::resize_file(CardPath("604@@MCU/big.bin"), 8'388'480);
  EXPECT_EQ(Reply(0xA0), (Bytes{0xA0, 0xFF, 0xFF}));
}

TEST_F(FirmwareRequestsTest, AnImageReplacedDuringTheTransferIsNotMixedIn) {
  PutCardFile("604@@MCU/old.bin", Pattern(1000));
  PutCardFile("604@@BT/module.dfu", Pattern(10));  // the fence's image
  ASSERT_EQ(Reply(0xA0), (Bytes{0xA0, 0x00, 0x08}));
  ASSERT_EQ(Reply(0xA1, Block(1)).size(), 131u);
  // Another file of the same name and another length, then one of another name.
  PutCardFile("604@@MCU/old.bin", Pattern(2000));
  // The fence is 0xA4 because a 0xA0 would begin a new transfer with the replaced file, and the
  // next refusal could not be tested.
  ExpectNoReply(0xA1, Block(2), u"old.bin of 2000 bytes, not old.bin of 1000 bytes", 0xA4, {});
  std::filesystem::remove(CardPath("604@@MCU/old.bin"));
  const Bytes fresh = Pattern(1000, 77);
  PutCardFile("604@@MCU/new.bin", fresh);
  // The length is the same now and only the name differs, so either difference is enough. The text
  // still names old.bin of 1000 bytes: neither the refusal nor the 0xA4 between them changed what
  // the transfer holds.
  ExpectNoReply(0xA1, Block(2), u"new.bin of 1000 bytes, not old.bin of 1000 bytes", 0xA4, {});
  // The next 0xA0 begins a transfer of the new file.
  EXPECT_EQ(Reply(0xA0), (Bytes{0xA0, 0x00, 0x08}));
  EXPECT_EQ(Reply(0xA1, Block(2)), Join({{0xA1, 0x00, 0x02}, Slice(fresh, 128, 128)}));
}

TEST_F(FirmwareRequestsTest, AContentRequestWithNoTransferYetRecordsWhatItFinds) {
  const Bytes image = Pattern(500);
  PutCardFile("604@@MCU/mcu.bin", image);
  // 500 bytes make 4 blocks; the last starts at 384 with 116 bytes and 12 zeros.
  EXPECT_EQ(Reply(0xA1, Block(4)), Join({{0xA1, 0x00, 0x04}, Slice(image, 384, 116), Bytes(12, 0)}));
  EXPECT_EQ(Firmware().FirmwareTotal.load(), 4u);
  PutCardFile("604@@MCU/mcu.bin", Pattern(600));
  // The refusal compares with 500 bytes, which proves that the block request above recorded its
  // file although no 0xA0 came before it.
  ExpectNoReply(0xA1, Block(1), u"mcu.bin of 600 bytes, not mcu.bin of 500 bytes", 0xA0);
}

TEST_F(FirmwareRequestsTest, NoCardNoFolderOrNoImageGetsNoReply) {
  PutCardFile("604@@BT/module.dfu", Pattern(10));
  ExpectNoReply(0xA0, {}, u"no image in \\Storage Card\\604@@MCU", 0xA4);
  // The folder exists now, but its only file is not a .bin, and the result is the same as with no
  // folder.
  PutCardFile("604@@MCU/mcu.txt", Pattern(10));
  ExpectNoReply(0xA1, Block(1), u"no image in \\Storage Card\\604@@MCU", 0xA4);
  PutCardFile("604@@MCU/mcu.bin", Pattern(10));
  ASSERT_TRUE(fs::SetCardInserted(false));
  const std::size_t commands = Commands().size();
  const std::size_t lines = CountLines(Saw().Copy(), u"no image in");
  SendTunerFrame(0xA0);
  SendTunerFrame(0xA4);
  // With the card out both requests fail alike, one line for each folder.
  EXPECT_EQ(CountLines(Saw().Copy(), u"no image in"), lines + 2);
  ASSERT_TRUE(fs::SetCardInserted(true));
  EXPECT_EQ(Reply(0xA0), (Bytes{0xA0, 0x00, 0x01}));
  // Only the 0xA0 after the card's return may have added a command.
  EXPECT_EQ(Commands().size(), commands + 1) << "a reply came while the card was out";
}

}  // namespace
}  // namespace tuner_testing
