// The list's motion: the drag by rows of 80 pixels and at half distance at the ends, the fling's
// decay, the overshoot past the last row and its bounce, the settling, the thumb, and the iPod's
// page pulls.
#include "tuner/browser/tests/browser_fixture.h"
#include "tuner/pen_state.h"

namespace tuner_testing {
namespace {

using namespace tuner;

// Puts the list into a known place and speed, then counts what each paint does to it.
class BrowserMotionTest : public BrowserTest {
 protected:
  // The play item lies in folder 1, so the browser opens inside that folder and not at the root.
  // Painting to rest ends the entry wobble, which would otherwise mix with the motion under test.
  void EnterFolderOf(int files) {
    media::State state = MusicOf({FolderOf("-", 0), FolderOf("Long", files)});
    state.playFolder = 1;
    Enter(state);
    PaintAtRest();
  }
  // The list released with `speed` (pixels per paint) at `top`.
  static void Flung(std::int32_t top, std::int32_t speed, std::int32_t offset = 0) {
    // Stands in for a drag and release by writing the state they leave. Negative speeds and
    // offsets lead toward later rows, positive ones toward earlier rows.
    BrowserState& b = Browser();
    b.ListTop = top;
    b.PreviousFirstRow = top;
    b.ScrollOffset = offset;
    b.FlingSpeed = speed;
    b.ListDragActive = 0;
    b.TapSettle = 8;
    Pen().PenIsDown = 0;
  }
  int RowY(int k) { return Centre(Button(static_cast<std::size_t>(6 + k))).second; }
};

// Moving up 170 pixels passes two whole rows, taking the top from 1 to 3, and leaves -10 as the
// offset.
TEST_F(BrowserMotionTest, ADragMovesByRowsOf80PixelsAndAtHalfDistanceAtTheTop) {
  EnterFolderOf(20);
  PenAt(win::WM_LBUTTONDOWN, 300, RowY(3));
  PenAt(win::WM_MOUSEMOVE, 300, RowY(3) - 170);
  Paint();
  EXPECT_EQ(Browser().ListTop, 3);
  EXPECT_EQ(Browser().ScrollOffset, -10);
  EXPECT_EQ(RowText(0), u"Long-2") << "the ring turned with the rows";
  EXPECT_EQ(RowText(4), u"Long-6");
  PenAt(win::WM_LBUTTONUP, 300, RowY(3) - 170);

  // At top 1 there is no earlier row to pull in, so 30 pixels down give an offset of 15 and the
  // top stays.
  EnterFolderOf(20);
  PenAt(win::WM_LBUTTONDOWN, 300, RowY(1));
  PenAt(win::WM_MOUSEMOVE, 300, RowY(1) + 30);
  Paint();
  EXPECT_EQ(Browser().ListTop, 1);
  EXPECT_EQ(Browser().ScrollOffset, 15);
  PenAt(win::WM_LBUTTONUP, 300, RowY(1) + 30);
}

// Each paint keeps nine tenths of the speed, cut to a whole number: 100, 90, 81, then 72 from
// 72.9. With at most one row a paint, going from 1 to 4 in three paints means that each moved
// exactly one.
TEST_F(BrowserMotionTest, AFlingDecaysAndMovesAtMostOneRowAPaint) {
  EnterFolderOf(20);
  Flung(1, -100);
  std::vector<std::int32_t> speeds;
  for (int i = 0; i < 3; ++i) {
    const std::int32_t before = Browser().ListTop;
    Paint();
    speeds.push_back(Browser().FlingSpeed);
    EXPECT_LE(Browser().ListTop - before, 1);
  }
  EXPECT_EQ(speeds, (std::vector<std::int32_t>{-90, -81, -72}));
  EXPECT_EQ(Browser().ListTop, 4);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(RowText(k), Name("Long-" + std::to_string(3 + k))) << "row " << k;
}

TEST_F(BrowserMotionTest, AFlingPastTheLastRowStopsAt160AndBouncesBack) {
  EnterFolderOf(20);
  // MaxFirst depends on the view shown, so the folder must be entered first; for 20 files it is
  // 16.
  Flung(MaxFirst(), -100);
  bool overshot = false;
  for (int i = 0; i < 5 && !overshot; ++i) {
    Paint();
    overshot = Browser().Overshoot == 1;
  }
  ASSERT_TRUE(overshot);
  EXPECT_EQ(Browser().ScrollOffset, -160);
  // The sign has turned: the list now moves back toward the last page.
  EXPECT_EQ(Browser().FlingSpeed, 30);
  for (int i = 0; i < 60 && Browser().ScrollOffset != 0; ++i) Paint();
  EXPECT_EQ(Browser().ScrollOffset, 0);
  EXPECT_EQ(Browser().ListTop, MaxFirst()) << "the bounce ends at the last page";
  EXPECT_EQ(Browser().Overshoot, 0u);
}

// With no speed, only the settling acts. The steps are 17, 11, 8, 6, 4, 3 and 1: about a third at
// first, a larger share near the end, and the last one stops at 0 without passing it.
TEST_F(BrowserMotionTest, AnOffsetAtTheTopSettlesByAThirdAndTwoPixels) {
  EnterFolderOf(20);
  Flung(1, 0, 50);
  std::vector<std::int32_t> offsets;
  for (int i = 0; i < 7; ++i) {
    Paint();
    offsets.push_back(Browser().ScrollOffset);
  }
  EXPECT_EQ(offsets, (std::vector<std::int32_t>{33, 22, 14, 8, 4, 1, 0}));
}

// F1 to F24 are entries 1 to 24, so the top can range from 1 to 20. The paint has to come while
// the pen is still down, as it is the held thumb that places the page.
TEST_F(BrowserMotionTest, TheHeldThumbPlacesThePageByItsShareOfTheTrack) {
  Enter(UnnamedRoot(25, 0));
  PaintAtRest();
  const SkinIcon& track = SkinSectionOf(3).Icons[7];
  const SkinIcon& thumb = SkinSectionOf(3).Icons[8];
  PenAt(win::WM_LBUTTONDOWN, 770, 150 + track.y + thumb.y);
  Paint();
  EXPECT_EQ(Browser().ListTop, 11);
  EXPECT_EQ(RowText(0), u"F11");
  PenAt(win::WM_LBUTTONUP, 770, 150 + track.y + thumb.y);
}

TEST_F(BrowserMotionTest, AnIpodPullTurnsThePageOnlyWhereThereIsOne) {
  media::State state;
  state.ipod.total = 20;
  state.ipod.cursor = 17;
  state.ipod.pageStatus = 1;
  Enter(state, {.device = 4, .kind = 4});
  Paint();
  struct Case {
    int dy;
    std::vector<Bytes> expected;
  };
  for (const Case& c : {Case{-90, {}}, Case{90, {{0x40, 0x24}}}}) {
    const std::size_t from = Commands().size();
    PenAt(win::WM_LBUTTONDOWN, 300, 250);
    Browser().TapSettle = 8;
    PenAt(win::WM_MOUSEMOVE, 300, 250 + c.dy);
    // Two paints run with the pen held, yet the downward pull must send its command just once.
    Paint();
    Paint();
    PenAt(win::WM_LBUTTONUP, 300, 250 + c.dy);
    EXPECT_EQ(CommandsSince(from), c.expected) << c.dy;
    // Lets the pulled page settle, or the list leave mode 0, so that the next case does not start
    // displaced.
    for (int i = 0; i < 60 && Browser().ScrollOffset != 0 && Browser().IpodListMode == 0; ++i) Paint();
  }
}

}  // namespace
}  // namespace tuner_testing
