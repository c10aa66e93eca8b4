// The disc, USB and SD bar on a booted unit with a media board whose USB stick holds a video file:
// the bar names the playing folder and file over the moving picture, and its play key's look
// follows the microcontroller's next frames.
#include <cstring>
#include <string>

#include "movix/tests/video_unit_fixture.h"
#include "platform/sorbel/sorbel.h"
#include "sim/mediaboard/board_simulator.h"
#include "sim/mediaboard/tests/media_fixture.h"

namespace corvane_testing {
namespace {

// The sample skin's places: the status line (TEXT 1), the elapsed and total times (TEXT 2 and 3)
// and the play key (BUTTON1 10 of section 1).
constexpr int STATUS_X = 112, STATUS_Y = 22;
constexpr int PLAY_X = 576, PLAY_Y = 400, KEY_WIDTH = 96, KEY_HEIGHT = 80;
const Bytes PLAY_KEY = {0x40, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00};

class BarUnitTest : public VideoUnitTest {
 protected:
  void SetUp() override {
    VideoUnitTest::SetUp();
    usb_.Write("Films/Road Movie.mp4", "not a real film");
    std::string problem;
    // Before the launcher opens "HSP1:".
    ASSERT_TRUE(board_.Start({usb_.path(), sd_.path()}, &problem)) << problem;
  }
  void TearDown() override {
    VideoUnitTest::TearDown();
    board_.Stop();
    sorbel::Reset();
  }
  static const std::uint8_t* Record() { return MapByName(COMM_MAP_NAME); }

  // The white text pixels of a rectangle.
  static int Ink(const pixbase::ScreenSection& s, int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) ink += At(s, x, y) == 0xFFFF;
    return ink;
  }
  static std::vector<std::uint16_t> Block(const pixbase::ScreenSection& s, int x0, int y0, int w, int h) {
    std::vector<std::uint16_t> pixels;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) pixels.push_back(At(s, x, y));
    return pixels;
  }

  // What the screen shows of the bar: its layers, and the white pixels of the status line's two
  // parts and of the two times.
  static std::string BarSeen() {
    pixbase::ScreenLock lock;
    const pixbase::ScreenSection& s = lock.section();
    const auto layers = pixbase::ReadLayerViewOf(s);
    return std::string("osd ") + (layers.osdShown ? "shown" : "hidden") + ", video " +
           (layers.videoShown ? "shown" : "hidden") + "; ink: status " +
           std::to_string(Ink(s, STATUS_X, STATUS_Y, STATUS_X + 60, 60)) + " and " +
           std::to_string(Ink(s, STATUS_X + 220, STATUS_Y, STATUS_X + 300, 60)) + ", times " +
           std::to_string(Ink(s, 20, 340, 120, 380)) + " and " + std::to_string(Ink(s, 680, 340, 790, 380)) +
           "; " + std::to_string(static_cast<int>(Record()[0x50])) + " in the record's byte 0x50";
  }

  sim::mediaboard::testing::MediaFolder usb_, sd_;
  sim::mediaboard::BoardSimulator board_;
};

TEST_F(BarUnitTest, TheUsbBarNamesThePlayingFileOverTheMovingPictureAndItsPlayKeyFollowsThePause) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  EXPECT_EQ(simulator_.ShowVideo("usb", ""), "shows usb; plays video 1 of folder 1");
  ASSERT_TRUE(AwaitInFront(u"Movix"));
  ASSERT_TRUE(AwaitTakesTouches(u"Movix"));
  ASSERT_TRUE(AwaitScreen([](const pixbase::ScreenSection& s) { return pixbase::ReadLayerViewOf(s).videoShown; }));
  // What the bar names: the media board's playing item, as the library gives it to Movix.
  SorbelInit();
  char folder[32] = {}, file[32] = {};
  ASSERT_NE(GetPlayItemName(folder, file), 0);
  EXPECT_EQ(std::string(folder, strnlen(folder, 32)), "Films");
  EXPECT_EQ(std::string(file, strnlen(file, 32)), "Road Movie.mp4");

  Tap(400, 240);  // opens the bar
  // "USB|Films|Road Movie.mp4": some 24 units of text from TEXT 1's place, and the two times.
  ASSERT_TRUE(AwaitScreen([](const pixbase::ScreenSection& s) {
    return pixbase::ReadLayerViewOf(s).osdShown && Ink(s, STATUS_X, STATUS_Y, STATUS_X + 60, 60) > 40 &&
           Ink(s, STATUS_X + 220, STATUS_Y, STATUS_X + 300, 60) > 40 && Ink(s, 20, 340, 120, 380) > 40 &&
           Ink(s, 680, 340, 790, 380) > 40;
  })) << "the bar with its status line and times; the screen shows " << BarSeen();
  // The moving picture under the bar: the test picture's counter changes between frames.
  std::vector<std::uint16_t> picture;
  {
    pixbase::ScreenLock lock;
    picture = Block(lock.section(), 200, 90, 400, 220);
  }
  EXPECT_TRUE(AwaitScreen([&](const pixbase::ScreenSection& s) { return Block(s, 200, 90, 400, 220) != picture; }))
      << "the picture moves under the bar";

  std::vector<std::uint16_t> playing, previousKey;
  ASSERT_TRUE(AwaitState([] { return Record()[0x50] == 1; }, [] { return std::to_string(Record()[0x50]); },
                         "the video playing"));
  {
    pixbase::ScreenLock lock;
    playing = Block(lock.section(), PLAY_X, PLAY_Y, KEY_WIDTH, KEY_HEIGHT);
    previousKey = Block(lock.section(), PLAY_X - KEY_WIDTH, PLAY_Y, KEY_WIDTH, KEY_HEIGHT);
  }
  Tap(PLAY_X + KEY_WIDTH / 2, PLAY_Y + KEY_HEIGHT / 2);
  ASSERT_TRUE(AwaitCommand(PLAY_KEY));
  ASSERT_TRUE(AwaitState([] { return Record()[0x50] == 3; }, [] { return std::to_string(Record()[0x50]); },
                         "the frames with the video paused"));
  // Paused: the key changes its look (from pause to play) while the key beside it stays as it was.
  EXPECT_TRUE(AwaitScreen([&](const pixbase::ScreenSection& s) {
    return pixbase::ReadLayerViewOf(s).osdShown && Block(s, PLAY_X, PLAY_Y, KEY_WIDTH, KEY_HEIGHT) != playing &&
           Block(s, PLAY_X - KEY_WIDTH, PLAY_Y, KEY_WIDTH, KEY_HEIGHT) == previousKey;
  })) << "the play key's look after the pause";
}

}  // namespace
}  // namespace corvane_testing
