// The link's messages: what goes out reads back the same; a short or garbled message is refused
// with a reason.
#include "platform/devices/mcu_link_wire.h"

#include <gtest/gtest.h>

namespace devices::mculink {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The fields hold different values, so a swap of two would show, and the four bytes of pid differ,
// which gives away a wrong byte order. Just writes and controls carry a sender here.
LinkMessage Sample(MessageKind kind) {
  LinkMessage message;
  message.kind = kind;
  message.pid = 0x01020304;
  message.code = 0x80000001;
  message.sequence = 7;
  message.capacity = 16;
  message.sender = kind == MessageKind::Write || kind == MessageKind::Control ? "Setting" : "";
  message.payload = {0x34, 0x01};
  return message;
}

TEST(McuLinkWireTest, EveryKindReadsBackAsItWasWritten) {
  for (MessageKind kind : {MessageKind::Write, MessageKind::Control, MessageKind::ControlReply, MessageKind::Data}) {
    const LinkMessage sent = Sample(kind);
    const Bytes bytes = EncodeLinkMessage(sent);
    ASSERT_EQ(bytes.size(), kHeaderBytes + sent.sender.size() + sent.payload.size());
    std::string problem;
    const auto read = DecodeLinkMessage(bytes, &problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->kind, kind);
    EXPECT_EQ(read->pid, sent.pid);
    EXPECT_EQ(read->code, sent.code);
    EXPECT_EQ(read->sequence, sent.sequence);
    EXPECT_EQ(read->capacity, sent.capacity);
    EXPECT_EQ(read->sender, sent.sender);
    EXPECT_EQ(read->payload, sent.payload);
  }
}

TEST(McuLinkWireTest, TheHeaderIsLittleEndianWithTheNameBeforeThePayload) {
  const Bytes bytes = EncodeLinkMessage(Sample(MessageKind::Control));
  // In order: kind 2, name length 7, two zero bytes, then pid, code, sequence and capacity with
  // their lowest byte first, which makes 20 bytes of header. The seven letters of the name and the
  // two payload bytes follow without a terminator or padding.
  const Bytes expected = {2, 7,  0, 0, 4, 3,   2,   1,   1,   0,   0,   0x80, 7,    0,   0,
                          0, 16, 0, 0, 0, 'S', 'e', 't', 't', 'i', 'n', 'g',  0x34, 0x01};
  EXPECT_EQ(bytes, expected);
}

TEST(McuLinkWireTest, ShortOrGarbledMessagesAreRefusedWithAReason) {
  const Bytes good = EncodeLinkMessage(Sample(MessageKind::Write));
  // Changes one byte of a copy. Byte 0 is the kind and byte 1 the name length: 40 is within the
  // limit of 64, but only 9 bytes follow the header, so the name would run past the end.
  // kHeaderBytes + 3 hits the second "t" of "Setting".
  auto with = [&](std::size_t at, std::uint8_t value) {
    Bytes bytes = good;
    bytes[at] = value;
    return bytes;
  };
  Bytes longName = good;
  longName[1] = kMaxSenderBytes + 1;
  // The 64 bytes put in make the claimed name of 65 really present. Otherwise the message could be
  // refused for a name past its end, and the limit would go untested.
  longName.insert(longName.begin() + kHeaderBytes, kMaxSenderBytes, 'x');
  Bytes emptyWrite = EncodeLinkMessage(Sample(MessageKind::Write));
  // Takes off the two payload bytes and leaves header and name intact.
  emptyWrite.resize(emptyWrite.size() - 2);
  Bytes overlong = EncodeLinkMessage(Sample(MessageKind::Data));
  // A data message has no name here, so all that follows the header is payload: 16385 bytes, one
  // more than allowed.
  overlong.resize(kHeaderBytes + kMaxPayloadBytes + 1);
  struct Case {
    const char* what;
    Bytes bytes;
    const char* reason;
  } cases[] = {
      {"nothing", {}, "shorter than its header"},
      {"a header cut short", Bytes(good.begin(), good.begin() + kHeaderBytes - 1), "shorter than its header"},
      {"kind 0", with(0, 0), "unknown message kind 0"},
      {"kind 5", with(0, 5), "unknown message kind 5"},
      {"kind 255", with(0, 255), "unknown message kind 255"},
      {"a name longer than allowed", longName, "longer than 64"},
      {"a name running past the end", with(1, 40), "runs past the message"},
      {"a write without a name", with(1, 0), "no valid program name"},
      {"a name with a blank", with(kHeaderBytes + 3, ' '), "no valid program name"},
      {"a name with a control character", with(kHeaderBytes, 0x07), "no valid program name"},
      {"a write without bytes", emptyWrite, "a write without bytes"},
      {"a payload longer than the link carries", overlong, "longer than 16384"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(DecodeLinkMessage(c.bytes, &problem)) << c.what;
    // Looks for a part of the reason, so the rest of its wording may change.
    EXPECT_NE(problem.find(c.reason), std::string::npos) << c.what << ": " << problem;
  }
}

}  // namespace
}  // namespace devices::mculink
