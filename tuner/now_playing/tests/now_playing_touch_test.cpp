// The now-playing screen's touch: the seek drag and its command, the swipes, the held keys, the
// keys that the state keeps from being pressed, the next-folder key, the back key's branches and
// the QuickSettingsPanel's id 1.
#include "tuner/now_playing/now_playing_touch.h"
#include "tuner/now_playing/tests/now_playing_fixture.h"
#include "tuner/pen_state.h"

namespace tuner_testing {
namespace {

using namespace tuner;
using devices::media::State;

// The helpers take entries of the key table, not ids: entry n is id n + 1 for the keys up to entry
// 15, while entries 17 to 20 are ids 70 to 73. Taps go to the centre of a key's rectangle, so a
// moved key needs no new numbers here.
class NowPlayingTouchTest : public NowPlayingTest {
 protected:
  static std::pair<int, int> Centre(std::size_t entry) {
    const ButtonRect& r = Key(entry);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void TapKey(std::size_t entry) {
    const auto [x, y] = Centre(entry);
    Tap(x, y);
  }
  int SeekY() const { return Icon(6).y; }
  // The middle of the strip between key entry 5 and the seek bar, kept 15 and 20 pixels away from
  // them so that a swipe starts on neither.
  int SwipeY() const { return (Key(5).bottom + 15 + Icon(6).y - 20) / 2; }
  std::vector<Bytes> Sent(std::size_t from) { return CommandsSince(from); }
};

// The bar is 453 pixels long and the total is 3723 seconds. The knob at 226 gives 226 * 3723 / 453
// = 1857 whole seconds, which is 0:30:57, sent as 0x00, 0x1E, 0x39 in the last three bytes.
// Releases 40 pixels before the bar and 600 into it are held at 0 and 453, the start and the full
// 1:02:03.
TEST_F(NowPlayingTouchTest, TheSeekBarSendsTheTimeAtTheKnobHeldWithinTheBar) {
  EnterAtRest(Playing{}.Of(1, 2, 3));
  const int x9 = Icon(9).x;
  struct Case {
    int downX, upX;
    Bytes expected;
  };
  for (const Case& c : {Case{x9 + 100, x9 + 226, {0x40, 0x1F, 0x00, 0x00, 0x1E, 0x39}},
                        Case{x9 + 10, x9 - 40, {0x40, 0x1F, 0x00, 0x00, 0x00, 0x00}},
                        Case{x9 + 400, x9 + 600, {0x40, 0x1F, 0x00, 0x01, 0x02, 0x03}}}) {
    // Cleared by hand so that each row begins a new drag.
    NowPlaying().SeekDragActive = 0;
    const std::size_t from = Commands().size();
    PenAt(win::WM_LBUTTONDOWN, c.downX, SeekY());
    PenAt(win::WM_MOUSEMOVE, c.upX, SeekY());
    EXPECT_EQ(NowPlaying().SeekOffset, std::clamp(c.upX - x9, 0, 453));
    PenAt(win::WM_LBUTTONUP, c.upX, SeekY());
    EXPECT_EQ(Sent(from), std::vector<Bytes>{c.expected}) << c.upX - x9;
    EXPECT_NE(NowPlaying().SeekSentTick, 0u);
  }
}

// The limit is strict: 100 pixels either way send nothing, 101 do. A swipe to the right sends the
// command of a short press on the previous key, one to the left the command that id 73 sends on a
// disc.
TEST_F(NowPlayingTouchTest, ASwipeOfMoreThan100PixelsSkipsAndOneOf100DoesNothing) {
  EnterAtRest(Playing{});
  struct Case {
    int dx;
    std::vector<Bytes> expected;
  };
  for (const Case& c : {Case{100, {}}, Case{-100, {}}, Case{101, {{0x40, 0x02}}}, Case{-101, {{0x40, 0x01}}}}) {
    const std::size_t from = Commands().size();
    PenAt(win::WM_LBUTTONDOWN, 350, SwipeY());
    PenAt(win::WM_MOUSEMOVE, 350 + c.dx / 2, SwipeY());
    EXPECT_EQ(NowPlaying().SlideOffset, c.dx / 2) << "the content follows the pen";
    PenAt(win::WM_LBUTTONUP, 350 + c.dx, SwipeY());
    EXPECT_EQ(Sent(from), c.expected) << c.dx;
    EXPECT_EQ(NowPlaying().SlideAway, c.expected.empty() ? 0u : 1u);
    EXPECT_EQ(NowPlaying().SlideOffset, c.expected.empty() ? 0 : c.dx);
    // Paints bring the offset back to 0 before the next row; the limit of 40 keeps a slide that
    // never ends from hanging the test.
    for (int i = 0; i < 40 && NowPlaying().SlideOffset != 0; ++i) Paint();
  }
}

TEST_F(NowPlayingTouchTest, PreviousHeldPast800MsWindsOnceAndAShorterPressSkips) {
  kernel::TakeOverClock();
  EnterAtRest(Playing{});
  const auto [x, y] = Centre(11);  // id 12
  std::size_t from = Commands().size();
  PenAt(win::WM_LBUTTONDOWN, x, y);
  // The moves come at 500 and 900 ms, on both sides of the limit. The second move after it sends
  // nothing more, and the release must not add the skip.
  kernel::AdvanceClock(500);
  PenAt(win::WM_MOUSEMOVE, x + 1, y);
  kernel::AdvanceClock(400);
  PenAt(win::WM_MOUSEMOVE, x + 2, y);
  PenAt(win::WM_MOUSEMOVE, x + 3, y);
  PenAt(win::WM_LBUTTONUP, x + 3, y);
  EXPECT_EQ(Sent(from), (std::vector<Bytes>{{0x40, 0x05}}));

  from = Commands().size();
  PenAt(win::WM_LBUTTONDOWN, x, y);
  kernel::AdvanceClock(700);
  PenAt(win::WM_MOUSEMOVE, x + 1, y);
  PenAt(win::WM_LBUTTONUP, x + 1, y);
  EXPECT_EQ(Sent(from), (std::vector<Bytes>{{0x40, 0x02}}));
  EXPECT_EQ(NowPlaying().SlideOffset, 200);
}

TEST_F(NowPlayingTouchTest, HiddenControlsAndADiscKeepTheBottomKeysFromBeingPressed) {
  const std::vector<std::size_t> bottom = {10, 11, 12, 13, 15};  // ids 11..14 and 16
  Started().ConfigCopy.FlagWord |= SYSFLAG_ANIMATED_BACKGROUND;
  EnterAtRest(Playing{});
  Screens().ControlsVisible = 0;
  for (const std::size_t entry : bottom) {
    const std::size_t from = Commands().size();
    const auto [x, y] = Centre(entry);
    PenAt(win::WM_LBUTTONDOWN, x, y);
    EXPECT_EQ(Pen().PressedButton, 0u) << "hidden, id " << entry + 1;
    PenAt(win::WM_LBUTTONUP, x, y);
    EXPECT_TRUE(Sent(from).empty());
    // A touch may show the controls again, so they are hidden anew for the next key.
    Screens().ControlsVisible = 0;
  }
  const auto [sx, sy] = Centre(14);  // id 15 still counts
  PenAt(win::WM_LBUTTONDOWN, sx, sy);
  EXPECT_EQ(Pen().PressedButton, 15u);
  PenAt(win::WM_LBUTTONUP, sx, sy);

  Started().ConfigCopy.FlagWord &= ~SYSFLAG_ANIMATED_BACKGROUND;
  // On a disc the presses go to ids 70 to 73, whose commands are listed in id order.
  EnterAtRest(Playing{.device = 1, .kind = 1});
  const std::vector<Bytes> disc = {{0x08, 0x01}, {0x40, 0x02}, {0x40, 0x03}, {0x40, 0x01}};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t from = Commands().size();
    const auto [x, y] = Centre(17 + i);
    PenAt(win::WM_LBUTTONDOWN, x, y);
    EXPECT_EQ(Pen().PressedButton, 70u + i);
    PenAt(win::WM_LBUTTONUP, x, y);
    EXPECT_EQ(Sent(from), std::vector<Bytes>{disc[i]}) << "id " << 70 + i;
  }
}

TEST_F(NowPlayingTouchTest, TheNextFolderKeyPlaysTheNextFolderWrappingAndWithOneFolderStays) {
  State state = UsbState();
  auto& music = state.catalogues[devices::media::kMusic];
  while (music.size() < 5) music.push_back({MakeName("F" + std::to_string(music.size())), {{1, MakeName("x.mp3")}}});
  // Folders 0 to 4 exist, so the one after 4 is 0.
  state.playFolder = 4;
  Board(state);
  EnterAtRest(Playing{});
  std::size_t from = Commands().size();
  TapKey(10);  // id 11
  EXPECT_EQ(Sent(from), (std::vector<Bytes>{{0x40, 0x22, 0x00, 0x00, 0x00, 0x00, 0x01}}));
  // The list is a reference into the state, so its new length reaches the board only with the next
  // Board call. With one folder the next is the current one, and the key sends 0x08 0xFF, not a
  // play command.
  music.resize(1);
  state.playFolder = 0;
  Board(state);
  from = Commands().size();
  TapKey(10);
  EXPECT_EQ(Sent(from), (std::vector<Bytes>{{0x08, 0xFF}}));
}

TEST_F(NowPlayingTouchTest, TheBackKeyClosesTheOverlaysReturnsToTheBrowserOrLeaves) {
  struct Case {
    const char* what;
    std::uint8_t device;
    std::uint32_t ipodControl;
    bool panel, returnToPlaying;
    Bytes expected;  // empty: nothing
  };
  // The rows show which check comes first: an open panel is looked at before the device, so USB
  // then sends 0x08 0xFF instead of 0x08 0x01. For device 4 the way back to the browser also sends
  // 0xFF, and a control status of 1 sends nothing.
  const std::vector<Case> cases = {
      {"panel open", 2, 0, true, false, {0x08, 0xFF}},
      {"USB", 2, 0, false, false, {0x08, 0x01}},
      {"iPod from the browser", 4, 0, false, true, {0x08, 0xFF}},
      {"iPod", 4, 0, false, false, {0x08, 0x01}},
      {"iPod under control", 4, 1, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State state = UsbState();
    state.ipod.controlStatus = c.ipodControl;
    Board(state);
    EnterAtRest(Playing{.device = c.device});
    Pen().PanelOpen = c.panel ? 1 : 0;
    Screens().ReturnToPlaying = c.returnToPlaying ? 1 : 0;
    const std::size_t from = Commands().size();
    TapKey(1);  // id 2
    EXPECT_EQ(Sent(from), c.expected.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.expected});
    // Both words end at 0 in every row, also where nothing is sent.
    EXPECT_EQ(Pen().PanelOpen, 0u);
    EXPECT_EQ(Screens().ReturnToPlaying, 0u);
  }
}

TEST_F(NowPlayingTouchTest, WithThePanelOpenId1IsSentOncePerPress) {
  EnterAtRest(Playing{});
  Pen().PanelOpen = 1;
  const std::size_t from = Commands().size();
  const auto [x, y] = Centre(0);
  PenAt(win::WM_LBUTTONDOWN, x, y);
  // Paints while the key is held must not repeat the command, and neither may the release or the
  // paint after it.
  for (int i = 0; i < 5; ++i) Paint();
  PenAt(win::WM_LBUTTONUP, x, y);
  Paint();
  EXPECT_EQ(Sent(from), (std::vector<Bytes>{{0x08, 0x02}}));
}

}  // namespace
}  // namespace tuner_testing
