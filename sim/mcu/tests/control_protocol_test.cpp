/*
 * Checks the text protocol between the control calls and the simulator, in both directions.
 * Requests are parsed into a variant with one type for each kind of request, and a refused one
 * gives no value but a reason in the problem string. Tables of accepted and refused texts mark the
 * limits from both sides, such as 255 and 256 frame bytes or 60000 and 60001 ms. Replies are
 * formatted and parsed back to the same kind and text.
 */
#include "sim/mcu/control_protocol.h"

#include <gtest/gtest.h>

namespace sim::mcu {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ControlProtocolTest, TheThreeRequestsRead) {
  std::string problem;
  auto frame = ParseControlRequest("frame 20 01 02", &problem);
  ASSERT_TRUE(frame) << problem;
  EXPECT_EQ(std::get<FrameRequest>(*frame).fromModeCode, (Bytes{0x20, 0x01, 0x02}));
  // Blanks around the words, a newline at the end and hex digits without spaces between the bytes
  // are all accepted.
  EXPECT_EQ(std::get<FrameRequest>(*ParseControlRequest("  frame   A0000800\n", &problem)).fromModeCode,
            (Bytes{0xA0, 0x00, 0x08, 0x00}));
  // 510 digits make 255 bytes, the most a frame may have, since its length must fit in the
  // record's byte 0.
  EXPECT_EQ(
      std::get<FrameRequest>(*ParseControlRequest("frame " + std::string(255 * 2, '1'), &problem)).fromModeCode.size(),
      255u);
  // The number is hexadecimal with or without the prefix, so "20" is 0x20, which is 32 and not 20.
  for (const char* text : {"mode 20", "mode 0x20", "mode 0X20", "mode  20 \r\n"}) {
    auto mode = ParseControlRequest(text, &problem);
    ASSERT_TRUE(mode) << text << ": " << problem;
    EXPECT_EQ(std::get<ModeRequest>(*mode).modeCode, 0x20) << text;
  }
  EXPECT_TRUE(std::holds_alternative<CommandsRequest>(*ParseControlRequest("commands", &problem)));
}

// A request without a quirk reads as Kind::None with number 0. No real block has that number,
// since counting starts at 1 and "ignore 0" is refused below.
TEST(ControlProtocolTest, FirmwareRequestsNameTheImageAndAQuirk) {
  using Kind = TransferQuirk::Kind;
  struct Case {
    const char* text;
    FirmwareTarget target;
    Kind kind;
    std::uint32_t request;
  } cases[] = {
      {"firmware mcu", FirmwareTarget::Mcu, Kind::None, 0},
      {"firmware bt", FirmwareTarget::Bluetooth, Kind::None, 0},
      {"firmware mcu repeat 3", FirmwareTarget::Mcu, Kind::Repeat, 3},
      {"firmware bt reorder 1", FirmwareTarget::Bluetooth, Kind::Reorder, 1},
      {" firmware  bt  ignore  250 \n", FirmwareTarget::Bluetooth, Kind::Ignore, 250},
  };
  for (const Case& c : cases) {
    std::string problem;
    const auto request = ParseControlRequest(c.text, &problem);
    ASSERT_TRUE(request) << c.text << ": " << problem;
    const auto& firmware = std::get<FirmwareRequest>(*request);
    EXPECT_EQ(firmware.target, c.target) << c.text;
    EXPECT_EQ(firmware.quirk.kind, c.kind) << c.text;
    EXPECT_EQ(firmware.quirk.request, c.request) << c.text;
  }
}

// A request sets one of the two keys and leaves the other 0, so the music key and the call bits
// are never held together by one request.
TEST(ControlProtocolTest, WheelRequestsHoldTheMusicKeyOrTheCallBits) {
  struct Case {
    const char* text;
    std::uint8_t callKeys, musicKey;
    std::uint32_t ms;
  } cases[] = {
      {"wheel music 3 1500", 0, 3, 1500},
      {"wheel call 0x4 100", 4, 0, 100},
      {" wheel  call  1  60000 ", 1, 0, 60000},
  };
  // The longest time, 60000 ms, is accepted here; the refused texts below hold the values just
  // outside, 0 and 60001.
  for (const Case& c : cases) {
    std::string problem;
    const auto request = ParseControlRequest(c.text, &problem);
    ASSERT_TRUE(request) << c.text << ": " << problem;
    const auto& wheel = std::get<WheelRequest>(*request);
    EXPECT_EQ(wheel.key.callKeys, c.callKeys) << c.text;
    EXPECT_EQ(wheel.key.musicKey, c.musicKey) << c.text;
    EXPECT_EQ(wheel.ms, c.ms) << c.text;
  }
}

// Some neighbours of accepted texts are refused on purpose: keywords are lower case, "0x" is
// allowed for a mode but not in frame bytes, and a tab counts as unprintable although a newline at
// the end is accepted. Mode 100 is refused because it is hexadecimal, 256, and does not fit one
// byte.
TEST(ControlProtocolTest, DamagedRequestsAreRefusedWithAReason) {
  struct Case {
    std::string text;
    const char* reason;
  } cases[] = {
      {"", "an empty request"},
      {"   ", "an empty request"},
      {"fly", "unknown request \"fly\""},
      {"FRAME 10", "unknown request \"FRAME\""},
      {"frame", "frame: no bytes"},
      {"frame 2", "frame: \"2\" is not hex bytes"},
      {"frame 0x20", "is not hex bytes"},
      {"frame " + std::string(256 * 2, '1'), "256 bytes from the ModeCode on, at most 255"},
      {"mode", "mode: \"\" is not a ModeCode"},
      {"mode 100", "mode: \"100\" is not a ModeCode"},
      {"mode 1g", "is not a ModeCode"},
      {"mode -1", "is not a ModeCode"},
      {"commands all", "commands: takes nothing after it"},
      {"firmware", "firmware: give mcu or bt"},
      {"firmware arm", "firmware: give mcu or bt"},
      {"firmware mcu skip 2", "firmware: give mcu or bt"},
      {"firmware mcu repeat", "is no block number"},
      {"firmware bt ignore 0", "\"0\" is no block number"},
      {"firmware bt ignore x1", "is no block number"},
      {"wheel", "wheel: give music N MS or call BITS MS"},
      {"wheel radio 1 100", "wheel: give music"},
      {"wheel music 256 100", "wheel: give music"},
      {"wheel music 1 0", "wheel: give music"},
      {"wheel call 1 60001", "wheel: give music"},
      {"wheel call 1", "wheel: give music"},
      {std::string("mode \x01\x02", 7), "not printable text"},
      {"frame\t10", "not printable text"},
      {std::string(kMaxRequestBytes + 1, 'a'), "a request of 4097 bytes"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(ParseControlRequest(c.text, &problem)) << c.text;
    // Only a part of the reason is compared, so several rows can leave out the text that repeats
    // the request.
    EXPECT_NE(problem.find(c.reason), std::string::npos) << '"' << c.text << "\": " << problem;
  }
}

// The quotes, spaces and digits within a reply's text must come back unchanged, because only its
// first word names the kind.
TEST(ControlProtocolTest, AnswersReadBackAndOthersDoNot) {
  for (const ControlReply& reply :
       {ControlReply{ControlReply::Kind::Line, "1234 Setting 34 01"}, ControlReply{ControlReply::Kind::Ok, ""},
        ControlReply{ControlReply::Kind::Ok, "sent"},
        ControlReply{ControlReply::Kind::Error, "unknown request \"x\""}}) {
    const auto read = ParseControlReply(FormatControlReply(reply));
    ASSERT_TRUE(read) << FormatControlReply(reply);
    EXPECT_EQ(read->kind, reply.kind);
    EXPECT_EQ(read->text, reply.text);
  }
  // With no text the keyword stands alone, without a blank after it.
  EXPECT_EQ(FormatControlReply({ControlReply::Kind::Ok, ""}), "ok");
  for (const char* message : {"", "okay", "fine sent", "Line 1"}) EXPECT_FALSE(ParseControlReply(message)) << message;
}

}  // namespace
}  // namespace sim::mcu
