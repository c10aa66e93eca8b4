// The mirror box behind the simulated module, free of its transport: its answers to the program's
// lines, a calibration and an upload with its faults.
#include <gtest/gtest.h>

#include <numeric>

#include "sim/btmodule/mirror_box_model.h"

namespace sim::btmodule {
namespace {

using Replies = std::vector<std::string>;

// In both acknowledgements the last byte is the low byte of the sum of the bytes after "ar": 0x03
// + 0x4F + 0x4B = 0x9D in the shorter one.
const std::string kStartAck("ar\x06\x13OKST\x5A", 9);
const std::string kDataAck("ar\x03OK\x9D", 6);

// A line to the box has no length byte, unlike the box's own messages, and no CR LF, since Answer
// takes lines without their ending.
std::string ToBox(const std::string& text) { return "h#\x01" + text; }

// The data bytes and checksum of a data frame.
struct Frame {
  std::string data;
  std::uint8_t checksum;
};
// The length n counts "SU", two bytes not looked at here, the data and the checksum, so the data
// has n - 5 bytes. With 3 data bytes n is 8: data at 8 to 10, checksum at 11, CR LF at 12, 14
// bytes in all.
Frame Parse(const std::string& frame) {
  EXPECT_EQ(frame.substr(0, 2), "AR");
  // The casts keep a byte of 0x80 or more from turning negative where char is signed, which would
  // spoil the length.
  const std::size_t n = static_cast<std::uint8_t>(frame[2]) << 8 | static_cast<std::uint8_t>(frame[3]);
  EXPECT_EQ(frame.size(), n + 6);
  EXPECT_EQ(frame.substr(4, 2), "SU");
  EXPECT_EQ(frame.substr(n + 4), "\r\n");
  return {frame.substr(8, n - 5), static_cast<std::uint8_t>(frame[n + 3])};
}

TEST(MirrorBoxModelTest, LinksAndCalibrationAreAnsweredAsTheBoxAnswersThem) {
  MirrorBoxModel box;
  EXPECT_EQ(box.Answer("hc1"), Replies{"HC1\r\n"});
  EXPECT_EQ(box.Answer("hc0"), Replies{"HC0\r\n"});
  EXPECT_EQ(box.Answer(ToBox("hj1")), Replies{}) << "no calibration runs";
  EXPECT_EQ(box.Calibrate(1080, 1920, 1080, 1920),
            (Replies{"H#\x01\x0bNR1080,1920\r\n", "H#\x01\x0fHJR1080,1920,21\r\n"}));
  // Each mark is answered only while a calibration runs: the same "hj1" got nothing before
  // Calibrate and gets nothing after "hjok".
  for (const char mark : std::string("12345")) {
    EXPECT_EQ(box.Answer(ToBox(std::string("hj") + mark)), (Replies{MirrorBoxModel::BoxMessage(std::string("HJ") + mark, 1)}));
  }
  EXPECT_EQ(box.Answer(ToBox("hjok")), (Replies{MirrorBoxModel::BoxMessage("HJOK", 1)}));
  EXPECT_EQ(box.Answer(ToBox("hj1")), Replies{}) << "the calibration is over";
}

TEST(MirrorBoxModelTest, AnUploadSendsEachFrameAfterTheAcknowledgementOfTheOneBefore) {
  std::vector<std::uint8_t> file(2100);
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 13);
  const std::uint32_t sum = std::accumulate(file.begin(), file.end(), 0u);
  MirrorBoxModel box;
  const Replies announced = box.Upload(file, {});
  ASSERT_EQ(announced.size(), 1u);
  // The length is given because the text holds zero bytes. 2100 is 0x0834, and the sum follows as
  // four bytes, high byte first.
  const std::string expected = std::string("UPD\x00\x00\x08\x34", 7) + std::string{static_cast<char>(sum >> 24),
      static_cast<char>(sum >> 16), static_cast<char>(sum >> 8), static_cast<char>(sum)};
  EXPECT_EQ(announced[0], MirrorBoxModel::BoxMessage(expected, 1));
  EXPECT_EQ(box.Answer(ToBox("upd")), (Replies{MirrorBoxModel::BoxMessage("UPS", 1)}));
  EXPECT_EQ(box.Answer("ue"), Replies{"US0\r\n"});
  EXPECT_EQ(box.Answer(ToBox("ups")), (Replies{std::string("AR\x00\x04STUP\r\n", 10)}));
  std::string received;
  // The start acknowledgement releases the first frame and each data acknowledgement the next, so
  // three of them bring all 2100 bytes.
  for (const std::string& ack : {kStartAck, kDataAck, kDataAck}) {
    const Replies frame = box.Answer(ack);
    ASSERT_EQ(frame.size(), 1u);
    const Frame parsed = Parse(frame[0]);
    EXPECT_LE(parsed.data.size(), kUploadFrameBytes);
    EXPECT_EQ(parsed.checksum, static_cast<std::uint8_t>(std::accumulate(parsed.data.begin(), parsed.data.end(), 0u,
        [](std::uint32_t s, char c) { return s + static_cast<std::uint8_t>(c); })));
    received += parsed.data;
  }
  EXPECT_EQ(received, std::string(file.begin(), file.end()));
  EXPECT_EQ(box.Answer(kDataAck), Replies{}) << "the last frame was sent";
  EXPECT_EQ(box.Answer(ToBox("upc")), (Replies{MirrorBoxModel::BoxMessage("UPCOK", 1)}));
}

TEST(MirrorBoxModelTest, TheFaultsOfAnUploadAreTheOnesAskedFor) {
  const std::vector<std::uint8_t> file(3000, 7);
  {
    MirrorBoxModel box;
    // Frames count from 1, so the first keeps its right checksum and the second is one too high.
    box.Upload(file, {.badChecksumFrame = 2, .wrongTotalSum = false, .stopAfterFrame = 2, .noConfirmation = true, .framesAfterAbort = true});
    const Frame first = Parse(box.Answer(kStartAck).at(0));
    EXPECT_EQ(first.checksum, static_cast<std::uint8_t>(7 * first.data.size()));
    const Frame second = Parse(box.Answer(kDataAck).at(0));
    EXPECT_EQ(second.checksum, static_cast<std::uint8_t>(7 * second.data.size() + 1));
    // The stop wins over framesAfterAbort: once frame 2 is out, the abort brings no further frame.
    EXPECT_EQ(box.Answer(ToBox("upe")), Replies{}) << "stopped after frame 2";
    EXPECT_EQ(box.Answer(ToBox("upc")), Replies{});
  }
  {
    MirrorBoxModel box;
    const Replies announced = box.Upload(file, {.badChecksumFrame = {}, .wrongTotalSum = true, .stopAfterFrame = {}, .noConfirmation = false, .framesAfterAbort = true});
    // The sum starts at 11: four bytes of message head, then UPD and the four length bytes. 3000 *
    // 7 = 21000 is 0x5208, so the wrong sum ends in 0x52 0x09.
    EXPECT_EQ(announced[0].substr(4 + 7, 4), (std::string{0, 0, 0x52, 0x09}));  // 21000 + 1
    box.Answer(kStartAck);
    EXPECT_EQ(box.Answer(ToBox("upe")).size(), 1u) << "a frame after the abort";
  }
}

}  // namespace
}  // namespace sim::btmodule
