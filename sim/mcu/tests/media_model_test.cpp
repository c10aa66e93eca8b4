// The microcontroller's media player against a board of the test's own: the commands that play,
// step, pause, wind and seek, the switch between the now-playing and browser frames, and the
// frames' media bytes.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sim/mcu/mcu_model.h"
#include "sim/mcu/media_model.h"

namespace sim::mcu {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A board with one folder of three songs of 90, 60 and 3725 s (the last one over an hour).
struct FakeBoard {
  std::vector<std::string> requests;
  bool present = true;
  std::uint32_t item = 0;
  bool playing = false;
  int ipodLevels = 2;  // lists below the iPod's top menu
  const std::uint32_t seconds[3] = {90, 60, 3725};

  BoardRequest Link() {
    return [this](const std::string& request) -> std::optional<std::string> {
      requests.push_back(request);
      if (!present) return std::nullopt;
      std::istringstream in(request);
      std::string verb, a;
      in >> verb >> a;
      if (verb == "select") return "selected";
      if (verb == "ipod" && a == "back") return ipodLevels > 0 ? (--ipodLevels, std::optional<std::string>("back")) : std::nullopt;
      if (verb == "ipod") return "ok";
      if (verb == "play" && a == "first") return item = 0, playing = true, "playing";
      if (verb == "play") {
        std::uint32_t folder = 0, index = 0;
        in >> folder >> index;
        if (folder != 0 || index > 2) return std::nullopt;
        item = index;
        playing = true;
        return "playing";
      }
      if (verb == "next") return item = (item + 1) % 3, "playing";
      if (verb == "prev") return item = (item + 2) % 3, "playing";
      if (verb == "playing" && playing) {
        return "1 0 " + std::to_string(item) + " 3 " + std::to_string(seconds[item]);
      }
      return std::nullopt;
    };
  }
};

class MediaModelTest : public ::testing::Test {
 protected:
  MediaModelTest() { model.media() = MediaModel(board.Link()); }

  Record Answer(const Bytes& command) {
    auto answer = model.AnswerTo(command);
    EXPECT_TRUE(answer) << "no answer";
    if (!answer) return {};
    model.Show(*answer);
    return *answer;
  }

  // The USB source chosen: its loading message, then at the next second the now-playing frame.
  Record StartUsb() {
    EXPECT_EQ(Answer({0x34, 0x03})[1], kMediaStatusMode);
    auto playing = model.TickMedia();
    EXPECT_TRUE(playing) << "no now-playing frame after the loading message";
    if (!playing) return {};
    model.Show(*playing);
    return *playing;
  }

  FakeBoard board;
  McuModel model{{}};
};

TEST_F(MediaModelTest, TheUsbSourcePlaysTheFirstFileAndTheFrameCarriesItsMediaBytes) {
  const Record loading = Answer({0x34, 0x03});
  EXPECT_EQ(loading[1], kMediaStatusMode);
  EXPECT_EQ(loading[64], 3) << "the USB stick's loading message";
  EXPECT_EQ(board.requests, (std::vector<std::string>{"select usb", "play first", "playing"}));
  const Record frame = *model.TickMedia();
  ASSERT_GE(frame.size(), 101u);
  EXPECT_EQ(frame[1], kNowPlayingMode);
  EXPECT_EQ(frame[25], 2);  // ActiveSource: USB
  EXPECT_EQ(frame[64], 2);  // device USB
  EXPECT_EQ(frame[65], 4);  // music
  EXPECT_EQ(Bytes(frame.begin() + 66, frame.begin() + 72), (Bytes{0, 1, 30, 0, 0, 0}));
  EXPECT_EQ(Bytes(frame.begin() + 74, frame.begin() + 78), (Bytes{0, 3, 0, 1}));
  EXPECT_EQ(frame[80], 1);
  EXPECT_EQ(frame[22], 0xFF);  // no source banner over the now-playing screen
}

TEST_F(MediaModelTest, ItemsPlayStepWrapPauseWindAndSeek) {
  StartUsb();
  struct Case {
    Bytes command;
    std::uint8_t itemNumber;   // frame bytes 76..77, 1-based
    Bytes elapsed;             // bytes 69..71
    std::uint8_t playState;    // byte 80
  } cases[] = {
      {{0x40, 0x22, 0x00, 0x00, 0x00, 0x02, 0x01}, 3, {0, 0, 0}, 1},
      {{0x40, 0x1F, 0x00, 0x01, 0x02, 0x03}, 3, {1, 2, 3}, 1},
      {{0x40, 0x05}, 3, {1, 2, 5}, 1},       // wound on, but not past the end (1:02:05 is the end)
      {{0x40, 0x04}, 3, {1, 1, 55}, 1},
      {{0x40, 0x03}, 3, {1, 1, 55}, 3},      // paused
      {{0x40, 0x03}, 3, {1, 1, 55}, 1},
      {{0x40, 0x01}, 1, {0, 0, 0}, 1},       // the next item wraps to the first
      {{0x40, 0x02}, 3, {0, 0, 0}, 1},       // and the previous one back to the last
  };
  for (const Case& c : cases) {
    const Record frame = Answer(c.command);
    ASSERT_GE(frame.size(), 101u);
    EXPECT_EQ(frame[77], c.itemNumber) << int(c.command[1]);
    EXPECT_EQ(Bytes(frame.begin() + 69, frame.begin() + 72), c.elapsed) << int(c.command[1]);
    EXPECT_EQ(frame[80], c.playState) << int(c.command[1]);
  }
  EXPECT_FALSE(model.AnswerTo(Bytes{0x40, 0x22, 0x00, 0x00, 0x00, 0x09, 0x01}));  // no such item
}

TEST_F(MediaModelTest, TheHomeKeySwitchesBetweenNowPlayingAndTheBrowser) {
  StartUsb();
  EXPECT_EQ(Answer({0x08, 0x01})[1], kBrowserMode);
  const Record browser = model.current();
  EXPECT_EQ(browser[100], 1);  // the music tab
  EXPECT_EQ(Answer({0x08, 0x01})[1], kNowPlayingMode);
  model.Show(model.FrameOf(0x60));
  EXPECT_EQ(Answer({0x08, 0x01})[1], 0x10);  // elsewhere the main menu, as before
}

TEST_F(MediaModelTest, EachSecondAdvancesTheElapsedTimeAndTheNextItemPlaysAtTheEnd) {
  StartUsb();
  for (int s = 1; s <= 89; ++s) ASSERT_TRUE(model.TickMedia());
  EXPECT_EQ(model.current()[77], 1);  // TickMedia returns the frame; the model still shows its last
  const Record at89 = *model.TickMedia();  // second 90: the end, the second item plays
  EXPECT_EQ(at89[77], 2);
  EXPECT_EQ(Bytes(at89.begin() + 69, at89.begin() + 72), (Bytes{0, 0, 0}));
  model.Show(model.FrameOf(0x10));
  EXPECT_FALSE(model.TickMedia());  // not shown on the main menu
}

TEST_F(MediaModelTest, AStickTakenOutWhileItPlaysShowsItsFixedMessage) {
  StartUsb();
  ASSERT_TRUE(model.TickMedia());
  board.playing = false;  // the board lost its medium
  const std::optional<Record> frame = model.TickMedia();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->at(1), kMediaStatusMode);
  EXPECT_EQ(frame->at(64), 53) << "No USB";
  model.Show(*frame);
  EXPECT_FALSE(model.TickMedia()) << "once";
}

TEST_F(MediaModelTest, TheIpodsRowsPagesAndListsAreTheBoardsAndTheBrowserShowsThem) {
  EXPECT_EQ(Answer({0x34, 0x13})[1], kNowPlayingMode) << "the iPod has no medium to read";
  board.requests.clear();
  struct Case {
    Bytes command;
    std::vector<std::string> requests;
  } cases[] = {
      {{0x40, 0x23, 0x00, 0x02}, {"ipod enter 2", "playing"}},
      {{0x40, 0x24}, {"ipod page prev"}},
      {{0x40, 0x25}, {"ipod page next"}},
      {{0x40, 0x28}, {"ipod back"}},
      {{0x40, 0x29}, {"ipod back", "ipod back"}},  // up to the top: the second is refused
  };
  for (const Case& c : cases) {
    board.requests.clear();
    EXPECT_EQ(Answer(c.command)[1], kBrowserMode) << int(c.command[1]);
    EXPECT_EQ(board.requests, c.requests) << int(c.command[1]);
  }
}

TEST_F(MediaModelTest, WithoutABoardTheSourceCommandsAnswerAsBefore) {
  board.present = false;
  const Record frame = Answer({0x34, 0x03});
  EXPECT_EQ(frame[1], kNowPlayingMode);
  EXPECT_EQ(frame[25], 2);
  EXPECT_EQ(frame.size() > 64 ? frame[64] : 0, 0);  // nothing plays
  EXPECT_FALSE(model.AnswerTo(Bytes{0x40, 0x01}));
}

TEST_F(MediaModelTest, ADiscPlaysTwelveTracksWithoutACatalogue) {
  const Record frame = Answer({0x34, 0x02});
  EXPECT_EQ(frame[64], 1);
  EXPECT_EQ(frame[65], 1);
  EXPECT_EQ(Bytes(frame.begin() + 74, frame.begin() + 78), (Bytes{0, 12, 0, 1}));
  EXPECT_EQ(Answer({0x40, 0x02})[77], 12);
  EXPECT_EQ(Answer({0x40, 0x22, 0x00, 0x00, 0x00, 0x06, 0x01})[77], 7);
}

}  // namespace
}  // namespace sim::mcu
