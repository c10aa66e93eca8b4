// The module's byte stream into replies, fed in pieces of every size as reads cut it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bluetooth/module/handshake.h"
#include "bluetooth/module/recv_ring.h"
#include "bluetooth/module/reply_framing.h"

namespace bluetooth {
namespace {

// The length is passed because the streams hold zero bytes: built from the pointer alone,
// "AR\x00\x04" would end after "AR".
std::string S(const char* bytes, std::size_t n) { return std::string(bytes, n); }

// Every reply the framer hands over for `stream`, the stream cut into pieces of `piece` bytes (a
// piece is what one read brings; the framer's state carries over).
std::vector<std::string> Frame(const std::string& stream, std::size_t piece) {
  ReplyFramer framer;
  std::vector<std::string> replies;
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    for (const char c : stream.substr(at, piece)) {
      // The callback captures nothing, so the vector travels through the void pointer. Each reply
      // is copied into a string before the callback returns.
      framer.Take(static_cast<std::uint8_t>(c),
                  [](std::span<const std::uint8_t> reply, void* out) {
                    static_cast<std::vector<std::string>*>(out)->emplace_back(reply.begin(), reply.end());
                  },
                  &replies);
    }
  }
  return replies;
}

TEST(ReplyFramingTest, TheStreamBecomesRepliesWhateverTheReadsCut) {
  // Two code bytes, the length N = 4 with its high byte first, four payload bytes and CR LF make 2
  // + 2 + 4 + 2 = 10, which is N + 6. The literal is split after \x04 because the hex escape would
  // otherwise take the "a" as a further digit.
  const std::string ar = S("AR\x00\x04" "a\r\nb" "\r\n", 10);
  // The six address bytes may hold any value, here CR LF in the middle, so this reply has to end
  // by its size of 10 and not at the first CR LF.
  const std::string qa = S("QA\x00\x1A\x0D\x0A\x71\x13\r\n", 10);
  // The fourth byte is the payload length: 2 + 1 + 1 + 3 + 2 = 9 bytes.
  const std::string hash = S("H#\x01\x03" "a\r\n" "\r\n", 9);
  // These three lines straddle the limit of 1024 bytes, CR LF included: 1021 + 2, 2 + 1020 + 2 and
  // 1023 + 2.
  const std::string line1023 = std::string(1021, 'x') + "\r\n";
  const std::string line1024 = "MR" + std::string(1020, 'y') + "\r\n";
  const std::string line1025 = std::string(1023, 'z') + "\r\n";
  // A dropped frame shows only by its absence from the replies. The valid line behind it proves
  // that the framer found its place again, after losing everything up to the next CR LF.
  struct Case {
    const char* what;
    std::string stream;
    std::vector<std::string> replies;
  } cases[] = {
      {"SO split over two reads is taken once", "SO\r\n", {"SO\r\n"}},
      {"a lone LF ends no line", "SO\nSN\r\n", {"SO\nSN\r\n"}},
      {"an AR frame holding CR LF ends at N + 6", ar + "SS\r\n", {ar, "SS\r\n"}},
      {"AR with N = 0 is dropped, the next line taken", S("AR\x00\x00", 4) + "junk\r\nSS\r\n", {"SS\r\n"}},
      {"AR with N too large is dropped", S("AR\x04\x00", 4) + "junk\r\nSS\r\n", {"SS\r\n"}},
      {"a 1023-byte line", line1023, {line1023}},
      {"1024 bytes with their CR LF", line1024, {line1024}},
      {"a 1025-byte line is dropped and the next taken", line1025 + "SO\r\n", {"SO\r\n"}},
      {"an H# whose length covers CR LF", hash + "SO\r\n", {hash, "SO\r\n"}},
      {"a QA address holding 0D 0A", qa, {qa}},
      {"an H# with wrong end bytes is dropped", S("H#\x01\x01" "aXY", 7) + "rest\r\nSO\r\n", {"SO\r\n"}},
      {"an unknown code is still a line", "ZZ9\r\n", {"ZZ9\r\n"}},
  };
  for (const Case& c : cases) {
    // Sizes run 1 to 8 one by one, then 16, 32 and so on while they do not exceed the stream.
    for (std::size_t piece = 1; piece <= c.stream.size(); piece = piece < 8 ? piece + 1 : piece * 2) {
      EXPECT_EQ(Frame(c.stream, piece), c.replies) << c.what << ", pieces of " << piece;
    }
  }
}

TEST(ReplyFramingTest, NumbersSaturateAndStopAtTheFirstNonDigit) {
  const auto number = [](const std::string& text) {
    return PayloadNumber(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  };
  EXPECT_EQ(number("21\r\n"), 21u);
  EXPECT_EQ(number("5"), 5u);
  // Forty nines are far beyond 32 bits; the result must stick at the maximum, not wrap to a small
  // number.
  EXPECT_EQ(number(std::string(40, '9') + "\r\n"), 0xFFFFFFFFu);
  EXPECT_EQ(number("\r\n"), 0u);
}

TEST(RecvRingTest, HoldsAtMost1023BytesInOrder) {
  RecvRing ring;
  InitRecvRing(ring);
  EXPECT_EQ(RecvRingIsEmpty(ring), 1);
  EXPECT_EQ(RecvRingFree(ring), 1023u);
  // The values repeat every 256 bytes, so byte 256 is 0 again.
  for (int i = 0; i < 1023; ++i) RecvRingPut(ring, static_cast<std::uint8_t>(i));
  EXPECT_EQ(RecvRingIsFull(ring), 1);
  EXPECT_EQ(RecvRingFree(ring), 0u);
  for (int i = 0; i < 1023; ++i) ASSERT_EQ(RecvRingGet(ring), static_cast<std::uint8_t>(i));
  EXPECT_EQ(RecvRingIsEmpty(ring), 1);
}

}  // namespace
}  // namespace bluetooth
