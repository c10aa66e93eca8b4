// The player while the unit shows a video source: Movix's video bar commands and the video frame's
// bytes that show them; the commands the player does not take change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/mcu/mcu_model.h"
#include "sim/mcu/video_feed.h"

namespace sim::mcu {
namespace {

using Bytes = std::vector<std::uint8_t>;

class MediaVideoTest : public ::testing::Test {
 protected:
  // `video usb` as the simulator shows it: the player plays the video and the unit shows its frame.
  void SetUp() override {
    std::string problem;
    source = *ParseVideoSource("usb", "", &problem);
    // The player must have the video before the first frame is made, because FeedFrame stamps the
    // player's state into it.
    model.media().PlayVideo(source.media, source.modeCode);
    model.Show(FeedFrame());
  }
  // Builds a new frame from the source on each call and lets the player write its state over it.
  // What a command changed therefore shows here only if the player itself kept it.
  Record FeedFrame() {
    Record frame = VideoFrame(source, {}, 0);
    model.media().StampVideo(frame);
    return frame;
  }
  // Shows each answer, so the next command meets the unit as this one left it. A missing answer is
  // a non-fatal failure that returns an empty record, so callers that index the frame check its
  // size first.
  Record Answer(const Bytes& command) {
    auto answer = model.AnswerTo(command);
    EXPECT_TRUE(answer) << "no answer to " << ::testing::PrintToString(command);
    if (!answer) return {};
    model.Show(*answer);
    return *answer;
  }
  // The range must lie within the frame; nothing here checks it.
  static Bytes At(const Record& frame, std::size_t from, std::size_t count) {
    return Bytes(frame.begin() + static_cast<long>(from), frame.begin() + static_cast<long>(from + count));
  }

  VideoSourceFrame source;
  McuModel model{{}};
};

TEST_F(MediaVideoTest, TheVideoBarsCommandsShowInTheVideoFrame) {
  // The rows are one session and build on each other. From item 2, the first "previous" gives item
  // 1 and the second wraps to 12 of 12. A seek to 9:00:00 stops at the total, 2:05:30. In byte
  // 0x0A, bit 0x01 stands for repeat, 0x04 for random and 0x08 for scan, and a fourth press of
  // repeat clears its bit after states 1, 2 and 3.
  struct Case {
    const char* what;
    Bytes command;
    std::size_t at;
    Bytes bytes;
  } cases[] = {
      {"playing at the first item", {0x40, 0x1F, 0x00, 0, 0, 0, 0x00}, 0x4C, {0, 1}},
      {"paused", {0x40, 0x03, 0, 0, 0, 0, 0}, 0x50, {3}},
      {"playing again", {0x40, 0x03, 0, 0, 0, 0, 0}, 0x50, {1}},
      {"seeks", {0x40, 0x1F, 0x00, 1, 2, 3, 0x00}, 0x45, {1, 2, 3}},
      {"a seek past the end holds at the total", {0x40, 0x1F, 0x00, 9, 0, 0, 0x00}, 0x45, {2, 5, 30}},
      {"the next item from the start", {0x40, 0x01, 0, 0, 0, 0, 0}, 0x45, {0, 0, 0}},
      {"is the second", {0x40, 0x1F, 0x00, 0, 0, 0, 0x00}, 0x4C, {0, 2}},
      {"the previous twice wraps to the last", {0x40, 0x02, 0, 0, 0, 0, 0}, 0x4C, {0, 1}},
      {"of twelve", {0x40, 0x02, 0, 0, 0, 0, 0}, 0x4A, {0, 12, 0, 12}},
      {"brightness", {0x40, 0x40, 0, 0, 0, 0, 0}, 0x5F, {0, 6, 0, 6}},
      {"contrast", {0x40, 0x41, 12, 0, 0, 0, 0}, 0x5F, {0, 12, 0, 6}},
      {"colour", {0x40, 0x43, 3, 0, 0, 0, 0}, 0x5F, {0, 12, 0, 3}},
      {"a value above 12 is kept out", {0x40, 0x43, 13, 0, 0, 0, 0}, 0x62, {3}},
      {"repeat 1", {0x08, 0x0D}, 0x1C, {1}},
      {"repeat 2", {0x08, 0x0D}, 0x1C, {2}},
      {"repeat 3", {0x08, 0x0D}, 0x1C, {3}},
      {"random on", {0x08, 0x0C}, 0x0A, {0x01 | 0x04}},
      {"scan on", {0x08, 0x09}, 0x0A, {0x01 | 0x04 | 0x08}},
      {"repeat off", {0x08, 0x0D}, 0x0A, {0x04 | 0x08}},
      {"random off", {0x08, 0x0C}, 0x0A, {0x08}},
      {"with the repeat state 0", {0x08, 0x09}, 0x1C, {0}},
  };
  for (const Case& c : cases) {
    const Record frame = Answer(c.command);
    ASSERT_GE(frame.size(), c.at + c.bytes.size()) << c.what;
    // Each command must keep the video's mode; another mode would mean that the unit had left the
    // video screen.
    EXPECT_EQ(frame[1], 0xE0) << c.what;
    EXPECT_EQ(At(frame, c.at, c.bytes.size()), c.bytes) << c.what;
  }
}

TEST_F(MediaVideoTest, ThePausedVideoHoldsItsTimeAndTheNextFeedFrameCarriesTheState) {
  model.TickMedia();
  model.TickMedia();
  Answer({0x40, 0x03, 0, 0, 0, 0, 0});
  // This third tick comes after the pause and must add nothing, so the time stays at 0:00:02.
  model.TickMedia();
  const Record next = FeedFrame();
  EXPECT_EQ(next[0x50], 3);
  EXPECT_EQ(At(next, 0x45, 3), (Bytes{0, 0, 2})) << "two seconds played, then the pause held the time";
}

TEST_F(MediaVideoTest, OtherCommandsChangeNothingAndLeaveTheVideoShown) {
  const Record before = model.current();
  for (const Bytes& command : {Bytes{0x40, 0x05, 0, 0, 0, 0, 0}, Bytes{0x40, 0x30, 0, 1, 0, 1}, Bytes{0x40, 0x45, 0, 0, 0, 0, 0}}) {
    const Record frame = Answer(command);
    // Comparing whole frames catches a change in any byte. The commands are still answered, with
    // the frame as it was.
    EXPECT_EQ(frame, before) << ::testing::PrintToString(command);
  }
}

TEST_F(MediaVideoTest, AfterTheVideoEndsThePlayerTakesNoVideoCommand) {
  model.media().EndVideo();
  EXPECT_FALSE(model.media().TakeVideoCommand(Bytes{0x40, 0x03, 0, 0, 0, 0, 0}));
  Record frame = FeedFrame();
  // With the player out, StampVideo leaves the zero that VideoFrame put in this byte.
  EXPECT_EQ(frame[0x50], 0) << "the feed's frame is no longer stamped";
}

}  // namespace
}  // namespace sim::mcu
