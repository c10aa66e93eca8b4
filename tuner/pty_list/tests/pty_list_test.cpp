// The PTY list that replaces the dial in RadioMode 7: its drag with the rubber band at the ends, the
// spring back after the release, the fling after a flick, the top row kept in 1..27 and the ring of
// seven texture slots turned by one row at a time.
#include <algorithm>

#include "framework/skin_text_texture.h"
#include "tuner/pty_list/pty_list.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_texts.h"
#include "tuner/tests/radio_fixture.h"

namespace tuner_testing {
namespace {

using tuner::Radio;

// The text of PTY row r as its skin record names it.
std::u16string RowText(int row) {
  const std::u16string_view id = tuner::SkinSectionOf(1).Texts[19 + row].TextId;
  for (const TextEntry& entry : tuner::TextTable()) {
    if (id == entry.TextId) return TextToDraw(entry, nullptr);
  }
  return u"<no entry>";
}

class PtyListTest : public RadioScreenTest {
 public:
  void SetUp() override {
    RadioScreenTest::SetUp();
    kernel::TakeOverClock(300000);
    Enter(Station(1, 9810, 3).Mode(7));
    Paint();
  }
  static std::int32_t Offset() { return Radio().Dial.ScrollOffset; }
  static std::int32_t Top() { return Radio().Pty.ListTop; }
};

TEST_F(PtyListTest, ADragAtTheTopRowStretchesHalfAndSpringsBack) {
  ASSERT_EQ(Top(), 1);
  EXPECT_EQ(Record().TextOf(2), RowText(1));
  EXPECT_EQ(Record().TextOf(8), RowText(6));
  PenAt(win::WM_LBUTTONDOWN, 300, 200);
  Paint();
  PenAt(win::WM_MOUSEMOVE, 300, 320);
  Paint();
  EXPECT_EQ(Offset(), 60) << "120 px down at the top row show the rows 60 px lower";
  EXPECT_EQ(Top(), 1);
  kernel::AdvanceClock(500);  // held: no flick
  PenAt(win::WM_LBUTTONUP, 300, 320);
  for (const std::int32_t offset : {40, 26, 17, 10, 5, 2, 0}) {
    Paint();
    EXPECT_EQ(Offset(), offset) << "30 % and 2 px a paint";
  }
  EXPECT_EQ(Top(), 1);
}

TEST_F(PtyListTest, AFlickFlingsTheListOnAndSlowsByFiveEveryPaint) {
  Radio().Pty.ListTop = 10;
  PenAt(win::WM_LBUTTONDOWN, 300, 150);
  Paint();
  kernel::AdvanceClock(150);
  PenAt(win::WM_MOUSEMOVE, 300, 350);
  Paint();
  EXPECT_EQ(Top(), 9) << "one row a paint";
  EXPECT_EQ(Offset(), 40);
  PenAt(win::WM_LBUTTONUP, 300, 350);
  Paint();
  std::int32_t velocity = Radio().Dial.ListVelocity;
  EXPECT_GT(velocity, 0) << "released 150 ms after the pen went down";
  std::int32_t top = Top();
  while (Radio().Dial.ListVelocity > 0) {
    Paint();
    EXPECT_EQ(Radio().Dial.ListVelocity.load(), std::max(velocity - 5, 0));
    velocity = Radio().Dial.ListVelocity;
    EXPECT_LE(Top(), top) << "the list runs on upwards";
    top = Top();
  }
  EXPECT_LT(Top(), 9);
  for (int i = 0; i < 40 && Offset() != 0; ++i) Paint();
  EXPECT_EQ(Offset(), 0) << "it settles on a whole row";
  EXPECT_GE(Top(), 1);
}

TEST_F(PtyListTest, TheTopRowStaysWithinOneToTwentySeven) {
  // Dragged upwards at the last top row: half the stretch, and back.
  Radio().Pty.ListTop = tuner::PTY_LAST_TOP_ROW;
  PenAt(win::WM_LBUTTONDOWN, 300, 320);
  Paint();
  PenAt(win::WM_MOUSEMOVE, 300, 200);
  Paint();
  EXPECT_EQ(Offset(), -60);
  EXPECT_EQ(Top(), tuner::PTY_LAST_TOP_ROW);
  kernel::AdvanceClock(500);
  PenAt(win::WM_LBUTTONUP, 300, 200);
  for (int i = 0; i < 20; ++i) Paint();
  EXPECT_EQ(Offset(), 0);
  EXPECT_EQ(Top(), tuner::PTY_LAST_TOP_ROW);
  // Long drags both ways, a row per paint, never past the ends.
  for (const int direction : {-1, 1}) {
    PenAt(win::WM_LBUTTONDOWN, 300, 270);
    for (int step = 1; step <= 40; ++step) {
      PenAt(win::WM_MOUSEMOVE, 300, 270 + direction * 85);
      Paint();
      ASSERT_GE(Top(), 1);
      ASSERT_LE(Top(), tuner::PTY_LAST_TOP_ROW);
      PenAt(win::WM_LBUTTONUP, 300, 270 + direction * 85);
      PenAt(win::WM_LBUTTONDOWN, 300, 270);
    }
    PenAt(win::WM_LBUTTONUP, 300, 270);
    kernel::AdvanceClock(500);
    for (int i = 0; i < 40; ++i) Paint();
    EXPECT_EQ(Top(), direction < 0 ? tuner::PTY_LAST_TOP_ROW : 1);
  }
}

TEST_F(PtyListTest, ScrollingOneRowRendersTwoSlotsOfTheRing) {
  PenAt(win::WM_LBUTTONDOWN, 300, 300);
  Paint();
  const int renders2 = Record().RendersOf(2), renders3 = Record().RendersOf(3), renders4 = Record().RendersOf(4);
  PenAt(win::WM_MOUSEMOVE, 300, 215);  // 85 px up: the next row comes to the top
  Paint();
  EXPECT_EQ(Top(), 2);
  EXPECT_EQ(Radio().Pty.RingBase.load(), 1);
  EXPECT_EQ(Record().RendersOf(3), renders3 + 1);
  EXPECT_EQ(Record().TextOf(3), RowText(1)) << "the row above the top row";
  EXPECT_EQ(Record().RendersOf(2), renders2 + 1);
  EXPECT_EQ(Record().TextOf(2), RowText(7)) << "the row below the five shown";
  EXPECT_EQ(Record().RendersOf(4), renders4) << "the others stay";
  PenAt(win::WM_LBUTTONUP, 300, 215);
}

}  // namespace
}  // namespace tuner_testing
