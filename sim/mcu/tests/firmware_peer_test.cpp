// The microcontroller's side of the firmware transfers, driven by a unit that answers every request
// from an image as Tuner does: the requests it makes, in order, and how each transfer ends.
#include "sim/mcu/firmware_peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace sim::mcu {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Test data in which neighbouring blocks differ: block 1 starts with 5 and block 2 with 133. The
// bytes repeat after 256, so blocks two apart are alike and only their numbers tell them apart.
Bytes Pattern(std::size_t n) {
  Bytes bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
  return bytes;
}

// Tuner's replies to a request frame, from `image`.
Bytes UnitReply(const Record& frame, const Bytes& image) {
  // The second byte of the request, its ModeCode, chooses the reply. 0xA0 and 0xA1 ask for the
  // microcontroller image's block count and blocks, 0xA4 and 0xA5 for the Bluetooth image's length
  // and chunks. Another code gets an empty reply.
  const std::uint64_t length = image.size();
  switch (frame[1]) {
    case 0xA0: {
      // Rounded up so that a part block counts: 1000 bytes give 8 blocks, 300 give 3.
      const auto n = static_cast<std::uint16_t>((length + 127) / 128);
      return {0xA0, static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)};
    }
    case 0xA1: {
      const std::size_t block = frame[2] << 8 | frame[3];
      Bytes reply = {0xA1, frame[2], frame[3]};
      for (std::size_t i = 0; i < 128; ++i) {
        // Blocks are numbered from 1. Block 8 of a 1000-byte image starts at offset 896, so 104
        // bytes come from the image and the remaining 24 are sent as zeros.
        const std::size_t at = (block - 1) * 128 + i;
        reply.push_back(at < image.size() ? image[at] : 0);
      }
      return reply;
    }
    case 0xA4:
      return {0xA4, 0, 0, static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
              static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
    case 0xA5: {
      const std::size_t position = std::size_t{frame[2]} << 24 | frame[3] << 16 | frame[4] << 8 | frame[5];
      // The reply repeats the position and size asked for, then has two zero bytes before the
      // data.
      Bytes reply = {0xA5, frame[2], frame[3], frame[4], frame[5], frame[6], 0, 0};
      for (std::size_t i = 0; i < frame[6]; ++i) {
        // Positions count from 1 too: position 441 is offset 440.
        const std::size_t at = position - 1 + i;
        reply.push_back(at < image.size() ? image[at] : 0);
      }
      return reply;
    }
  }
  return {};
}

// The piece a request frame asks for: the block, the chunk (by position), 0 for a count request.
std::uint32_t PieceOf(const Record& frame) {
  if (frame[1] == 0xA1) return frame[2] << 8 | frame[3];
  // Turns a position into a chunk number from 1, so that both kinds of transfer can be compared as
  // lists of pieces: position 221 gives 220 / 220 + 1 = 2.
  if (frame[1] == 0xA5) return ((std::uint32_t{frame[2]} << 24 | frame[3] << 16 | frame[4] << 8 | frame[5]) - 1) / 220 + 1;
  return 0;
}

// What a finished transfer leaves to check. A piece asked again appears again in the list, which
// is how the tests see repeats and changes of order.
struct TransferRun {
  std::vector<std::uint32_t> asked;  // the pieces in the order asked (0 the count)
  Record last;                       // the end frame, or the last request
  TransferOutcome outcome;
};

// Runs a transfer to its end; `timedOut` says after which reply the unit's answer is lost instead,
// so that the peer's reply window passes.
TransferRun Transfer(FirmwareTarget target, TransferQuirk quirk, const Bytes& card, const Bytes& unitImage,
             const std::function<bool(std::size_t)>& lost = [](std::size_t) { return false; }) {
  FirmwarePeer peer;
  TransferRun run;
  Record frame = peer.Start(target, quirk, card);
  // The bound on the steps ends the test even if the peer keeps asking forever.
  for (std::size_t step = 0; step < 2000 && peer.Running(); ++step) {
    // Noted before the reply is given, so a request whose reply is lost still counts. The end
    // frame is not noted, because the peer no longer runs by then.
    run.asked.push_back(PieceOf(frame));
    std::optional<Record> next;
    if (lost(step)) {
      next = peer.TimedOut();
    } else if (!peer.TakeReply(UnitReply(frame, unitImage), &next)) {
      ADD_FAILURE() << "a reply was not taken";
      break;
    }
    if (!next) next = peer.TimedOut();  // an ignored reply: the window passes
    // Without a new frame the last request stays, so a transfer that ends without an end frame
    // leaves that request in `last`.
    if (next) frame = *next;
  }
  run.last = frame;
  run.outcome = peer.Outcome();
  return run;
}

using Pieces = std::vector<std::uint32_t>;

TEST(FirmwarePeerTest, TheMicrocontrollerImageIsAskedBlockByBlockAndEndsWith0xA2) {
  const Bytes image = Pattern(1000);
  const TransferRun run = Transfer(FirmwareTarget::Mcu, {}, image, image);
  // The count comes first, then one request for each of the 8 blocks of 1000 bytes.
  EXPECT_EQ(run.asked, (Pieces{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(run.last, (Record{1, 0xA2}));
  EXPECT_EQ(run.outcome.state, TransferState::Whole) << run.outcome.text;
}

// Goes through the transfer by hand to check the exact request bytes. 500 bytes split into 220,
// 220 and 60, with each position 220 after the one before, and the end frame carries 100 for a
// whole image.
TEST(FirmwarePeerTest, TheBluetoothImageIsAskedInChunksOf220TheLastShorter) {
  const Bytes image = Pattern(500);
  FirmwarePeer peer;
  Record frame = peer.Start(FirmwareTarget::Bluetooth, {}, image);
  EXPECT_EQ(frame, (Record{1, 0xA4}));
  std::optional<Record> next;
  ASSERT_TRUE(peer.TakeReply(UnitReply(frame, image), &next));
  EXPECT_EQ(*next, (Record{6, 0xA5, 0, 0, 0, 1, 220}));
  ASSERT_TRUE(peer.TakeReply(UnitReply(*next, image), &next));
  EXPECT_EQ(*next, (Record{6, 0xA5, 0, 0, 0, 221, 220}));
  ASSERT_TRUE(peer.TakeReply(UnitReply(*next, image), &next));
  EXPECT_EQ(*next, (Record{6, 0xA5, 0, 0, 1, 185, 60}));  // position 441, the last 60 bytes
  ASSERT_TRUE(peer.TakeReply(UnitReply(*next, image), &next));
  EXPECT_EQ(*next, (Record{2, 0xA6, 100}));
  EXPECT_EQ(peer.Outcome().state, TransferState::Whole);
}

// Repeat asks for the named piece twice, Reorder asks for the one after it first, and Ignore drops
// its reply and asks again when the window has passed. The number names a block or a chunk,
// depending on the target. However the pieces come, the image must be put together whole.
TEST(FirmwarePeerTest, QuirksChangeTheRequestsAndTheImageStillComesWhole) {
  using Kind = TransferQuirk::Kind;
  const Bytes image = Pattern(700);  // 6 blocks, 4 chunks
  struct Case {
    FirmwareTarget target;
    TransferQuirk quirk;
    Pieces asked;
  } cases[] = {
      {FirmwareTarget::Mcu, {Kind::Repeat, 3}, {0, 1, 2, 3, 3, 4, 5, 6}},
      {FirmwareTarget::Mcu, {Kind::Reorder, 2}, {0, 1, 3, 2, 4, 5, 6}},
      {FirmwareTarget::Mcu, {Kind::Ignore, 6}, {0, 1, 2, 3, 4, 5, 6, 6}},
      {FirmwareTarget::Bluetooth, {Kind::Repeat, 4}, {0, 1, 2, 3, 4, 4}},
      {FirmwareTarget::Bluetooth, {Kind::Reorder, 1}, {0, 2, 1, 3, 4}},
      {FirmwareTarget::Bluetooth, {Kind::Ignore, 1}, {0, 1, 1, 2, 3, 4}},
      {FirmwareTarget::Mcu, {Kind::Reorder, 6}, {0, 1, 2, 3, 4, 5, 6}},  // no block after the last
  };
  for (const Case& c : cases) {
    const TransferRun run = Transfer(c.target, c.quirk, image, image);
    EXPECT_EQ(run.asked, c.asked) << static_cast<int>(c.quirk.kind) << " " << c.quirk.request;
    EXPECT_EQ(run.outcome.state, TransferState::Whole) << run.outcome.text;
  }
}

TEST(FirmwarePeerTest, ARequestWithoutAReplyIsAskedThreeTimesMoreThenTheTransferStops) {
  const Bytes image = Pattern(1000);
  // Steps count requests from 0, the count request being step 0, so block 3 is the first to get no
  // reply. It is asked once and then three times more, which makes four 3s in the list.
  const TransferRun run = Transfer(FirmwareTarget::Mcu, {}, image, image, [](std::size_t step) { return step >= 3; });
  EXPECT_EQ(run.asked, (Pieces{0, 1, 2, 3, 3, 3, 3}));
  EXPECT_EQ(run.outcome.state, TransferState::Stopped);
  EXPECT_NE(run.outcome.text.find("no reply to its request for block 3 after asking 3 times again"), std::string::npos)
      << run.outcome.text;
}

TEST(FirmwarePeerTest, AnImageThatDiffersFromTheCardsStopsAtTheFirstDifferingPiece) {
  const Bytes card = Pattern(1000);
  // Offset 400 lies in block 4 (384 to 511) and in chunk 2 (220 to 439). The second damage, at
  // 900, lies in a later piece and must not be the one named.
  Bytes sent = card;
  sent[400] ^= 0xFF;  // block 4, chunk 2
  sent[900] ^= 0xFF;
  const TransferRun mcu = Transfer(FirmwareTarget::Mcu, {}, card, sent);
  EXPECT_EQ(mcu.outcome.state, TransferState::Differs);
  EXPECT_NE(mcu.outcome.text.find("block 4 differs"), std::string::npos) << mcu.outcome.text;
  EXPECT_EQ(mcu.last[1], 0xA1) << "no 0xA2 for an image that differs";

  const TransferRun bt = Transfer(FirmwareTarget::Bluetooth, {}, card, sent);
  EXPECT_EQ(bt.outcome.state, TransferState::Differs);
  EXPECT_NE(bt.outcome.text.find("chunk 2 differs"), std::string::npos) << bt.outcome.text;
  // The Bluetooth transfer does send an end frame for a differing image, with 255 in place of 100.
  EXPECT_EQ(bt.last, (Record{2, 0xA6, 255}));

  Bytes padded = card;  // the microcontroller's padding must be zeros
  // 1024 bytes still make 8 blocks, so the count agrees and only the last 24 bytes of block 8
  // differ from the zeros expected.
  padded.resize(1024, 0xEE);
  EXPECT_EQ(Transfer(FirmwareTarget::Mcu, {}, card, padded).outcome.state, TransferState::Differs);
}

// TakeReply tells two things apart: false means the reply does not belong to the running transfer,
// true without a next request means it was taken but moved nothing forward.
TEST(FirmwarePeerTest, RepliesItDidNotAskForAreTakenAndChangeNothing) {
  const Bytes image = Pattern(300);
  FirmwarePeer peer;
  std::optional<Record> next;
  EXPECT_FALSE(peer.TakeReply(Bytes{0xA0, 0, 3}, &next)) << "no transfer runs";
  const Record first = peer.Start(FirmwareTarget::Mcu, {}, image);
  EXPECT_FALSE(peer.TakeReply(Bytes{0x08, 0xFF}, &next)) << "not a firmware reply";
  EXPECT_FALSE(peer.TakeReply(Bytes{0xA4, 0, 0, 0, 0, 1, 0}, &next)) << "the other image's reply";
  EXPECT_TRUE(peer.TakeReply(UnitReply(Record{3, 0xA1, 0, 1}, image), &next));  // a block before the count
  EXPECT_FALSE(next);
  // The early block has not disturbed the transfer: the count is still awaited, and its reply
  // leads to block 1.
  ASSERT_TRUE(peer.TakeReply(UnitReply(first, image), &next));
  ASSERT_EQ(*next, (Record{3, 0xA1, 0, 1}));
  EXPECT_TRUE(peer.TakeReply(UnitReply(Record{3, 0xA1, 0, 2}, image), &next));  // not the block asked
  // `next` held the request for block 1 before this call, so it must have been cleared, or the
  // caller would send an old request again.
  EXPECT_FALSE(next);
  EXPECT_TRUE(peer.TakeReply(Bytes{0xA1, 0, 1, 2}, &next));  // too short for a block
  EXPECT_FALSE(next);
  EXPECT_TRUE(peer.Running());
}

TEST(FirmwarePeerTest, WithoutAnImageOnTheCardTheTransferCannotEndEqual) {
  const TransferRun run = [] {
    FirmwarePeer peer;
    TransferRun r;
    // With no card image there is nothing to compare with, so even a complete transfer must report
    // a difference.
    Record frame = peer.Start(FirmwareTarget::Bluetooth, {}, std::nullopt);
    std::optional<Record> next;
    const Bytes unit = Pattern(10);
    while (peer.Running() && peer.TakeReply(UnitReply(frame, unit), &next) && next) frame = *next;
    r.last = frame;
    r.outcome = peer.Outcome();
    return r;
  }();
  EXPECT_EQ(run.outcome.state, TransferState::Differs);
  EXPECT_EQ(run.last, (Record{2, 0xA6, 255}));
}

}  // namespace
}  // namespace sim::mcu
