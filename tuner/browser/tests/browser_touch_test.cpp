// The browser's touch: the locks of the board's state, a tap whose paint comes late, a page moved
// between press and release, the drag's speed samples on a driven clock, and a release while the
// list is displaced.
#include "platform/kernel/clock.h"
#include "tuner/browser/browser_touch.h"
#include "tuner/browser/tests/browser_fixture.h"
#include "tuner/pen_state.h"
#include "tuner/touch_core.h"

namespace tuner_testing {
namespace {

using namespace tuner;

// Checks what a press or release leaves in the pen and browser state, apart from what the next
// paint makes of it.
class BrowserTouchTest : public BrowserTest {
 protected:
  // The ids a pen down on each of section 3's buttons 0..10 and on home presses.
  std::vector<std::uint32_t> PressedIds() {
    std::vector<std::uint32_t> ids;
    for (std::size_t i = 0; i < 11; ++i) {
      const auto [x, y] = Centre(Button(i));
      PenAt(win::WM_LBUTTONDOWN, x, y);
      if (Pen().PressedButton != BUTTON_NONE) ids.push_back(Pen().PressedButton);
      // Clearing the pressed button before the pen up, and the list action after it, keeps one
      // probe from acting on the screen or leaking into the next.
      Pen().PressedButton = BUTTON_NONE;
      PenAt(win::WM_LBUTTONUP, x, y);
      Browser().ListAction = 0;
    }
    const auto [hx, hy] = Centre(ButtonRectsOf(1)[28]);
    PenAt(win::WM_LBUTTONDOWN, hx, hy);
    // Home is added without the BUTTON_NONE test, so a locked home would show up as a wrong id
    // instead of a shorter list.
    ids.push_back(Pen().PressedButton);
    Pen().PressedButton = BUTTON_NONE;
    PenAt(win::WM_LBUTTONUP, hx, hy);
    return ids;
  }
};

// The same flag 0x20 is tried on USB and on the iPod: it locks the USB rows but leaves the iPod's
// rows and page button working.
TEST_F(BrowserTouchTest, TheBoardsStateLocksButtonsAndRows) {
  Enter(UnnamedRoot(8, 0), {.flags = 0x20});
  PaintAtRest();
  EXPECT_EQ(PressedIds(), (std::vector<std::uint32_t>{1, 90})) << "the popup locks all but button 1 and home";

  media::State notReady = UnnamedRoot(8, 0);
  notReady.status = 0;
  Enter(notReady);
  PaintAtRest();
  EXPECT_EQ(PressedIds(), (std::vector<std::uint32_t>{1, 2, 90})) << "USB before its play-item data";

  media::State ipod;
  ipod.ipod.total = 8;
  ipod.ipod.cursor = 1;
  ipod.ipod.curPage = 1;
  Enter(ipod, {.device = 4, .kind = 4, .flags = 0x20});
  Paint();
  const int iconY = SkinSectionOf(3).Icons[2].y;
  const std::size_t from = Commands().size();
  PenAt(win::WM_LBUTTONDOWN, 400, iconY - 78 + 20);
  EXPECT_EQ(Pen().PressedButton, 7u) << "the iPod's rows stay";
  PenAt(win::WM_LBUTTONUP, 400, iconY - 78 + 20);
  Tap(750, 40);
  EXPECT_EQ(Screens().ReturnToPlaying, 1u) << "and its page button";
  EXPECT_EQ(CommandsSince(from), (std::vector<Bytes>{{0x40, 0x23, 0x00, 0x00}, {0x08, 0xFF}}));
}

TEST_F(BrowserTouchTest, ATapWhosePaintComesAfterThePenUpStillOpensItsEntry) {
  Enter(UnnamedRoot(3, 2));
  PaintAtRest();
  const auto [x, y] = Centre(Button(6));
  PenAt(win::WM_LBUTTONDOWN, x, y);
  // Written directly because PenAt would also run the release. The paint then sees a lifted pen
  // and drops the highlight, so the tapped entry must survive without SelectedRow.
  Pen().PenIsDown = 0;  // the pen is up, the release not yet handled
  Paint();
  EXPECT_EQ(Browser().SelectedRow, 0) << "the paint cleared the highlight";
  DispatchButtonUp();
  Paint();
  EXPECT_EQ(Browser().CurrentFolder, 1);
}

// The press takes entry 1, but with the top moved to 3 the same row holds entry 3 at the release.
// The two differ, so the paint sends only [08 FF] and starts the wobble, and no folder opens.
TEST_F(BrowserTouchTest, APageMovedBetweenPressAndReleaseOpensNothing) {
  Enter(UnnamedRoot(12, 0));
  PaintAtRest();
  const auto [x, y] = Centre(Button(6));
  PenAt(win::WM_LBUTTONDOWN, x, y);
  Browser().ListTop = 3;
  PenAt(win::WM_LBUTTONUP, x, y);
  const std::size_t from = Commands().size();
  Paint();
  EXPECT_EQ(CommandsSince(from), (std::vector<Bytes>{{0x08, 0xFF}}));
  EXPECT_EQ(Browser().CurrentFolder, 0);
  EXPECT_EQ(Browser().ListWobble, 20);
}

TEST_F(BrowserTouchTest, TheDragIsSampledAtMostEvery150Milliseconds) {
  Enter(UnnamedRoot(20, 0));
  PaintAtRest();
  // The clock is taken over before the press, so the press and the later moves are timed on the
  // same driven clock.
  kernel::TakeOverClock(10000);
  PenAt(win::WM_LBUTTONDOWN, 300, 400);
  struct Step {
    std::uint32_t ms;
    int y;
    std::int32_t prev, last;
  };
  // The time since the last sample decides: 100 ms is too early, 160 ms shifts last into prev and
  // stores 350. The next 100 ms are again too early, and at 160 ms the pair becomes 350 and 280.
  for (const Step& s : {Step{100, 380, 400, 400}, Step{60, 350, 400, 350}, Step{100, 300, 400, 350},
                        Step{60, 280, 350, 280}}) {
    kernel::AdvanceClock(s.ms);
    PenAt(win::WM_MOUSEMOVE, 300, s.y);
    EXPECT_EQ(Browser().ListSamplePrevY, s.prev) << s.y;
    EXPECT_EQ(Browser().ListSampleLastY, s.last) << s.y;
  }
  Paint();  // the drag as the list saw it
  PenAt(win::WM_LBUTTONUP, 300, 270);
  // The release is sampled at once, although no time has passed since the sample at 280.
  EXPECT_EQ(Browser().ListSampleLastY, 270);
  Paint();
  EXPECT_LT(Browser().FlingSpeed, 0) << "released moving up: toward later rows";
}

TEST_F(BrowserTouchTest, AReleaseWhileTheListIsDisplacedDoesNothing) {
  Enter(UnnamedRoot(3, 2));
  PaintAtRest();
  const auto [x, y] = Centre(Button(6));
  PenAt(win::WM_LBUTTONDOWN, x, y);
  Browser().ScrollOffset = 30;
  PenAt(win::WM_LBUTTONUP, x, y);
  EXPECT_EQ(Browser().ListAction, 0);
  // With the offset back at 0, a paint would now carry out any action the release had left; the
  // folder staying 0 shows that none was kept.
  Browser().ScrollOffset = 0;
  Paint();
  EXPECT_EQ(Browser().CurrentFolder, 0);
}

}  // namespace
}  // namespace tuner_testing
