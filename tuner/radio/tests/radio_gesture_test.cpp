// The radio screen's gestures as the unit delivers them: the dial arrows (a tap steps, a hold
// seeks once), the presets (a tap recalls, a hold stores), the swipe that seeks, the frequency text
// and the rows of the PTY list, with the exact McuCommands that reach the microcontroller.
#include "tuner/radio/radio_gestures.h"
#include "tuner/tests/radio_fixture.h"

namespace tuner_testing {
namespace {

using tuner::Pen;

constexpr int PRESET_3_X = 300, PRESET_3_Y = 110;  // inside section 1 BUTTON1 14

class RadioGestureTest : public RadioScreenTest {
 public:
  void SetUp() override {
    RadioScreenTest::SetUp();
    Enter(Station(1, 9810, 3));
    PaintUntilTheSweepEnds();
    kernel::TakeOverClock(100000);
  }
  // A press held `ms` with a small move at its end, so that the long press fires.
  void Hold(int x, int y, std::uint32_t ms) {
    PenAt(win::WM_LBUTTONDOWN, x, y);
    kernel::AdvanceClock(ms);
    PenAt(win::WM_MOUSEMOVE, x + 2, y);
  }
};

TEST_F(RadioGestureTest, TappingAnArrowStepsAndHoldingItSeeksOnce) {
  struct Case {
    int x, y;
    Bytes tap, hold;
  } cases[] = {{150, 260, {0x02, 0x01}, {0x02, 0x0E}}, {750, 260, {0x02, 0x02}, {0x02, 0x0D}}};  // above the dial strip
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    std::size_t before = Commands().size();
    Tap(c.x, c.y);
    EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{c.tap}));
    before = Commands().size();
    Hold(c.x, c.y, 1001);
    EXPECT_TRUE(CommandsSince(before).empty()) << "the renderer seeks, at its next paint";
    Paint();
    Paint();
    EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{c.hold}));
    PenAt(win::WM_MOUSEMOVE, c.x + 4, c.y);
    Paint();
    PenAt(win::WM_LBUTTONUP, c.x + 4, c.y);
    Paint();
    EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{c.hold})) << "once per touch, nothing at release";
  }
  // A hold that wandered 60 pixels from its start, still on the arrow, does not seek.
  const std::size_t before = Commands().size();
  Hold(110, 260, 1001);
  PenAt(win::WM_MOUSEMOVE, 170, 260);
  Paint();
  PenAt(win::WM_LBUTTONUP, 170, 260);
  EXPECT_TRUE(CommandsSince(before).empty());
}

TEST_F(RadioGestureTest, APresetRecallsOnATapAndStoresWhenHeld) {
  std::size_t before = Commands().size();
  PenAt(win::WM_LBUTTONDOWN, PRESET_3_X, PRESET_3_Y);
  EXPECT_TRUE(CommandsSince(before).empty());
  PenAt(win::WM_LBUTTONUP, PRESET_3_X, PRESET_3_Y);
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x02, 0x12}}));

  before = Commands().size();
  Hold(PRESET_3_X, PRESET_3_Y, 1100);
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x02, 0x18}})) << "stored when the long press fires";
  PenAt(win::WM_LBUTTONUP, PRESET_3_X + 2, PRESET_3_Y);
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x02, 0x18}})) << "nothing at release";

  before = Commands().size();
  PenAt(win::WM_LBUTTONDOWN, PRESET_3_X, PRESET_3_Y);
  PenAt(win::WM_MOUSEMOVE, PRESET_3_X, 300);
  PenAt(win::WM_LBUTTONUP, PRESET_3_X, 360);
  EXPECT_TRUE(CommandsSince(before).empty()) << "slid off before the release";
}

TEST_F(RadioGestureTest, ASwipeOfMoreThan150PixelsInTheBandSeeksOnce) {
  struct Case {
    const char* what;
    int fromX, fromY, toX, toY;
    std::vector<Bytes> sent;
  } cases[] = {
      {"151 px right at y 250", 20, 250, 171, 250, {{0x02, 0x0D}}},
      {"151 px left at y 250", 780, 250, 629, 250, {{0x02, 0x0E}}},
      {"150 px is no swipe", 20, 250, 170, 250, {}},
      {"ending below the band", 20, 340, 171, 340, {}},
      {"started on the dial strip: the drag tunes instead", 200, 320, 351, 320, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = Commands().size();
    PenAt(win::WM_LBUTTONDOWN, c.fromX, c.fromY);
    PenAt(win::WM_MOUSEMOVE, c.toX, c.toY);
    PenAt(win::WM_LBUTTONUP, c.toX, c.toY);
    EXPECT_EQ(CommandsSince(before), c.sent);
    Pen().DialTouched = 0;
    tuner::Screens().TuneState = 0;
  }
  // A swipe that lasts past the long press seeks when the long press fires, and not again.
  const std::size_t before = Commands().size();
  PenAt(win::WM_LBUTTONDOWN, 20, 250);
  PenAt(win::WM_MOUSEMOVE, 200, 250);
  kernel::AdvanceClock(1100);
  PenAt(win::WM_MOUSEMOVE, 220, 250);
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x02, 0x0D}}));
  PenAt(win::WM_LBUTTONUP, 220, 250);
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x02, 0x0D}}));
}

TEST_F(RadioGestureTest, TheFrequencyTextSendsAtPenDownAndTheDrawerKeyWritesItsCommand) {
  const std::size_t before = Commands().size();
  PenAt(win::WM_LBUTTONDOWN, 400, 195);
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x02, 0x0C}}));
  PenAt(win::WM_LBUTTONUP, 400, 195);
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x02, 0x0C}})) << "nothing at pen up";
  Tap(760, 40);  // id 4
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x02, 0x0C}, {0x02, 0x07}}));
  EXPECT_EQ(Pen().DrawerOpen.load(), 1u) << "and opens the drawer";
}

TEST_F(RadioGestureTest, ARowOfThePtyListSelectsItsProgrammeType) {
  Tune(Station(1, 9810, 3).Mode(7));
  Paint();
  EXPECT_EQ(tuner::Radio().Pty.ListTop.load(), 1);
  tuner::Radio().Pty.ListTop = 10;  // scrolled down to row 10
  const std::size_t before = Commands().size();
  Tap(300, 270);  // the third visible row
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x11, 0x0C}}));
  EXPECT_EQ(tuner::Radio().Pty.SelectedRow.load(), 12);
  // A drag over the rows selects nothing.
  PenAt(win::WM_LBUTTONDOWN, 300, 270);
  PenAt(win::WM_MOUSEMOVE, 300, 330);
  PenAt(win::WM_LBUTTONUP, 300, 330);
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x11, 0x0C}}));
}

}  // namespace
}  // namespace tuner_testing
