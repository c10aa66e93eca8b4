// The video sources' frames.
#include "sim/mcu/video_feed.h"

#include <gtest/gtest.h>

namespace {

using sim::mcu::ParseVideoSource;
using sim::mcu::VideoFrame;

TEST(VideoFeedTest, EachSourceHasItsModeCodeTypeAndFields) {
  struct Case {
    const char* name;
    const char* content;
    std::uint8_t mode, type, media, content41;
  };
  const Case cases[] = {
      {"camera", "", 0xE3, 0, 0, 0},       {"av1", "", 0xE1, 4, 1, 0},         {"av2", "", 0xE1, 5, 2, 0},
      {"disc", "", 0xE0, 1, 1, 3},         {"disc", "vcd", 0xE0, 1, 1, 2},     {"disc", "pictures", 0xE0, 1, 1, 6},
      {"disc", "files", 0xE0, 1, 1, 7},    {"usb", "", 0xE0, 2, 2, 7},         {"sd", "", 0xE0, 3, 3, 7},
      {"ipod", "", 0xE5, 6, 0, 0},         {"touch", "", 0xE6, 9, 0, 0},       {"mirror", "", 0xE7, 11, 0, 0},
  };
  for (const Case& c : cases) {
    std::string problem;
    const auto source = ParseVideoSource(c.name, c.content, &problem);
    ASSERT_TRUE(source) << c.name << ": " << problem;
    const auto frame = VideoFrame(*source, {}, 0);
    EXPECT_EQ(frame[0] + 1u, frame.size());
    EXPECT_EQ(frame[1], c.mode) << c.name;
    EXPECT_EQ(frame[0x19], c.type) << c.name;
    EXPECT_EQ(frame[0x16], 255) << c.name;
    EXPECT_EQ(frame[0x40], c.media) << c.name;
    EXPECT_EQ(frame[0x41], c.content41) << c.name;
  }
  std::string problem;
  EXPECT_FALSE(ParseVideoSource("disc", "tape", &problem));
  EXPECT_FALSE(ParseVideoSource("usb", "dvd", &problem));
  EXPECT_FALSE(ParseVideoSource("radio", "", &problem));
}

TEST(VideoFeedTest, TheElapsedTimeAdvancesWhilePlayingAndTheClockIsThere) {
  std::string problem;
  const auto disc = *ParseVideoSource("disc", "dvd", &problem);
  sim::mcu::ClockValues clock;
  clock.hour = 9;
  clock.minute = 41;
  clock.hours24 = false;
  clock.pm = true;
  const auto start = VideoFrame(disc, clock, 0);
  const auto later = VideoFrame(disc, clock, 65'000);
  EXPECT_EQ(start[7], 9 | 2 << 5);
  EXPECT_EQ(start[8], 41);
  EXPECT_EQ(start[0x47], 0);
  EXPECT_EQ(later[0x46], 1);
  EXPECT_EQ(later[0x47], 5);
  EXPECT_EQ(later[0x42], start[0x42]) << "the total stays";
}

}  // namespace
