// The video sources' frames.
#include "sim/mcu/video_feed.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using sim::mcu::ParseVideoSource;
using sim::mcu::VideoFrame;

TEST(VideoFeedTest, EachSourceHasItsModeCodeTypeAndFields) {
  struct Case {
    const char* name;
    const char* content;
    std::uint8_t mode, type, media, content41;
  };
  // Each row gives the name, the content, then the expected ModeCode, type, media and content
  // byte. An empty content for the disc must mean a DVD, content 3, while usb and sd always give
  // 7.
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
    // The frame has 107 bytes, so byte 0 is 106.
    EXPECT_EQ(frame[0] + 1u, frame.size());
    EXPECT_EQ(frame[1], c.mode) << c.name;
    EXPECT_EQ(frame[0x19], c.type) << c.name;
    EXPECT_EQ(frame[0x16], 255) << c.name;
    EXPECT_EQ(frame[0x40], c.media) << c.name;
    EXPECT_EQ(frame[0x41], c.content41) << c.name;
  }
  std::string problem;
  // Three different refusals: a content the disc does not know, a content given to a source that
  // takes none, and a name that is no video source.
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
  // 65,000 ms are 65 seconds, shown as 0 hours, 1 minute and 5 seconds in bytes 0x45 to 0x47.
  const auto later = VideoFrame(disc, clock, 65'000);
  EXPECT_EQ(start[7], 9 | 0x20) << "the afternoon bit, as in every frame";
  EXPECT_EQ(start[8], 41);
  EXPECT_EQ(start[0x47], 0);
  EXPECT_EQ(later[0x46], 1);
  EXPECT_EQ(later[0x47], 5);
  EXPECT_EQ(later[0x42], start[0x42]) << "the total stays";
}

}  // namespace

namespace {

// A media board that records the requests and answers from a table.
struct FakeBoard {
  // The requests are kept in order, so a test can check which were made and in what sequence.
  std::vector<std::string> asked;
  std::map<std::string, std::string> answers;
  std::optional<std::string> operator()(const std::string& request) {
    asked.push_back(request);
    const auto found = answers.find(request);
    // A request without a table entry answers nothing, which PlayFromBoard treats as a board that
    // is not there or refuses.
    if (found == answers.end()) return std::nullopt;
    return found->second;
  }
};

TEST(VideoFeedTest, UsbAndSdPlayTheBoardsFirstVideoFileWithItsNumbersInTheFrame) {
  for (const char* name : {"usb", "sd"}) {
    SCOPED_TRACE(name);
    FakeBoard board;
    // Only the last answer is parsed: tab 3, folder 2, item 0, 4 files, 95 seconds. The item
    // counts from 0, so the frame shows video 1 of 4, with a length of 1 minute 35 seconds.
    board.answers = {{std::string("select ") + name, "selected"},
                     {"play first video", "playing 3 2 0"},
                     {"playing", "3 2 0 4 95"}};
    std::string problem;
    auto source = *ParseVideoSource(name, "", &problem);
    // std::ref matters: std::function would otherwise copy the board, and the requests would be
    // recorded in the copy.
    EXPECT_EQ(sim::mcu::PlayFromBoard(source, name, std::ref(board)), "plays video 1 of folder 2");
    const auto frame = VideoFrame(source, {}, 3'000);
    EXPECT_EQ(frame[0x4B], 4) << "the folder's files";
    EXPECT_EQ(frame[0x4D], 1);
    EXPECT_EQ(frame[0x43], 1) << "95 s long";
    EXPECT_EQ(frame[0x44], 35);
    EXPECT_EQ(frame[0x47], 3);
  }
}

TEST(VideoFeedTest, WithoutABoardOrAVideoFileTheSourceKeepsItsOwnNumbers) {
  FakeBoard board;
  // The medium can be selected but "play first video" has no answer, so the call stops there and
  // the source keeps its default count of 12.
  board.answers = {{"select usb", "selected"}};
  std::string problem;
  auto source = *ParseVideoSource("usb", "", &problem);
  EXPECT_EQ(sim::mcu::PlayFromBoard(source, "usb", std::ref(board)), "no video file on the media board's usb");
  EXPECT_EQ(VideoFrame(source, {}, 0)[0x4B], 12);
  auto camera = *ParseVideoSource("camera", "", &problem);
  // The requests of the USB part are cleared so that the check below concerns the camera alone.
  board.asked.clear();
  EXPECT_EQ(sim::mcu::PlayFromBoard(camera, "camera", std::ref(board)), "");
  EXPECT_TRUE(board.asked.empty()) << "the camera does not ask the board";
}

TEST(VideoFeedTest, TheIpodConnectsAndPlaysItsFirstSong) {
  FakeBoard board;
  board.answers = {{"ipod on", "ok"}, {"select ipod", "ok"}, {"ipod enter 3", "ok"}, {"ipod enter 0", "ok"}};
  std::string problem;
  auto source = *ParseVideoSource("ipod", "", &problem);
  EXPECT_EQ(sim::mcu::PlayFromBoard(source, "ipod", std::ref(board)), "the iPod plays its first song");
  // The order is part of the check: the iPod is switched on and selected before its lists are
  // entered, first row 3 and then row 0.
  EXPECT_EQ(board.asked, (std::vector<std::string>{"ipod on", "select ipod", "ipod enter 3", "ipod enter 0"}));
}

TEST(VideoFeedTest, TheDvdCarriesItsTitlesLanguagesAndSound) {
  std::string problem;
  const auto frame = VideoFrame(*ParseVideoSource("disc", "dvd", &problem), {}, 0);
  EXPECT_EQ(frame[0x4E], 3) << "titles";
  EXPECT_EQ(frame[0x4F], 1);
  EXPECT_EQ(frame[0x4B], 12) << "chapters";
  // 255 stands for no language, as the VCD below shows; the DVD has to overwrite it.
  EXPECT_NE(frame[0x65], 255) << "a language";
  EXPECT_EQ(frame[0x66], 1);
  EXPECT_EQ(frame[0x68], 3);
  EXPECT_EQ(frame[0x69], 0) << "Dolby";
  EXPECT_EQ(frame[0x6A], 5) << "5.1";
  // A VCD shares the DVD's ModeCode, type and media and differs in its content byte, so this
  // guards against the DVD fields being filled for every disc.
  const auto vcd = VideoFrame(*ParseVideoSource("disc", "vcd", &problem), {}, 0);
  EXPECT_EQ(vcd[0x4E], 0);
  EXPECT_EQ(vcd[0x65], 255) << "no DVD language on a VCD";
}

}  // namespace
