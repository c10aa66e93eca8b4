// Screen 3, the bar of the disc, USB and SD, on the composed unit screen over the media board's
// video of known colour.
#include <gtest/gtest.h>

#include "movix/bars/tests/bar_fixture.h"

namespace {

using movix_testing::BAR_FREE_X;
using movix_testing::BAR_FREE_Y;
using movix_testing::FrameBytes;
using movix_testing::Place;

namespace t = movix_testing;

// SetUp puts the video up first, so a place that the bar leaves unpainted shows VIDEO_COLOUR.
// MediaStatus is kept between the paints of a test: Paint changes just the bytes it is given, and
// later paints build on the earlier ones.
class DiscBarTest : public t::BarScreenTest {
 protected:
  void SetUp() override {
    BarScreenTest::SetUp();
    ShowVideo(0xE0);
  }
  void Paint(const FrameBytes& bytes, std::uint32_t pressed = 0) {
    PaintBar(movix::SCREEN_DISC_BAR, S().MediaStatus, bytes, pressed);
  }
  static const Place& LayoutButton(bool alt, std::uint32_t k) { return alt ? t::S2_BUTTONS[k - 1] : t::BUTTONS[k - 1]; }
};

// The y values are atlas rows: rowY of the row as a whole, stateY of the element laid over it,
// pressedY of the held button's look. The atlas x equals the button's x on the screen, as ShowsRow
// expects.
struct BottomRowCase {
  const char* name;
  std::uint8_t content;
  std::uint32_t pictureMode;
  FrameBytes bytes;
  int rowY;
  std::uint32_t stateButton;  // 0: no state element
  int stateY;
  std::uint32_t pressed;
  int pressedY;
};

TEST_F(DiscBarTest, EachBottomRowShowsItsStateElementAndPressedLook) {
  // A pressed look lies 81 rows below the plain one, as 811 and 892, or 82 below in the DVD
  // picture row, 3466 and 3548. Where the held button also carries the state element, its look
  // goes by that element: 973 gives 1054.
  const BottomRowCase cases[] = {
      {"VCD pictures", 2, 1, {{0x57, 4}}, 1459, 8, 1135, 6, 1540},
      {"VCD pictures, picture bar 4 pressed", 2, 1, {{0x57, 4}}, 1459, 0, 0, 8, 1216},
      {"VCD playing", 2, 0, {{0x50, 1}}, 811, 10, 973, 10, 1054},
      {"VCD playing, another key", 2, 0, {{0x50, 1}}, 811, 10, 973, 9, 892},
      {"VCD paused", 2, 0, {{0x50, 3}}, 811, 0, 0, 7, 892},
      {"DVD pictures", 3, 1, {{0x57, 0}}, 3466, 8, 1459, 7, 3548},
      {"DVD playing", 3, 0, {{0x50, 1}}, 487, 11, 324, 12, 568},
      {"DVD angle bar", 3, 0, {{0x50, 3}, {0x2A, 1}}, 4318, 0, 0, 6, 4399},
      {"DVD angle bar, other look", 3, 0, {{0x50, 1}, {0x2A, 1}, {0x48, 0x80}}, 4480, 11, 324, 6, 4561},
      {"disc pictures, picture bar", 6, 1, {{0x57, 4}}, 1135, 0, 0, 8, 1216},
      {"disc pictures, picture bar other", 6, 1, {{0x57, 1}}, 1135, 8, 1459, 9, 3548},
      {"disc pictures paused", 6, 0, {{0x50, 3}}, 162, 0, 0, 11, 243},
      {"files, picture bar", 7, 1, {{0x57, 4}}, 1297, 8, 1135, 9, 1378},
      {"files playing", 7, 0, {{0x50, 1}}, 649, 11, 324, 11, 405},
  };
  for (const BottomRowCase& c : cases) {
    SCOPED_TRACE(c.name);
    S().PictureMode = c.pictureMode;
    // The zeroes come first and the case's bytes after them. PaintBar writes in order, so the
    // later value wins and these bytes keep nothing of the previous case.
    FrameBytes bytes = {{0x41, c.content}, {0x50, 0}, {0x57, 0}, {0x2A, 0}, {0x48, 0}};
    bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
    Paint(bytes, c.pressed);
    const bool alt = c.content == 2 || c.pictureMode != 0;
    // Button 5 can stand for the row, since no case presses it or puts a state element there.
    EXPECT_TRUE(ShowsRow(c.rowY, LayoutButton(alt, 5))) << "the row";
    // A held button shows its pressed look in place of the state element, so there is nothing to
    // compare.
    if (c.stateButton != 0 && c.stateButton != c.pressed) {
      EXPECT_TRUE(ShowsRow(c.stateY, LayoutButton(alt, c.stateButton))) << "the state element";
    }
    EXPECT_TRUE(ShowsRow(c.pressedY, LayoutButton(alt, c.pressed))) << "the pressed look";
  }
}

TEST_F(DiscBarTest, OtherContentHasNoBottomBar) {
  Paint({{0x41, 1}});
  EXPECT_TRUE(ShowsVideo(t::BUTTONS[6]));
  EXPECT_TRUE(ShowsAtlas(200, 0, 200, 0, 300, 80)) << "the top bar";
}

TEST_F(DiscBarTest, TheDvdMenuPaintsOnlyItsThreeButtonsAndTheirPressedLooks) {
  struct Case {
    std::uint32_t pressed;
    std::uint8_t mode;
    bool title;
  };
  // The last case holds button 3 in mode 0, where it is absent: the press must not bring its look
  // up.
  for (const Case c : {Case{0, 1, true}, Case{1, 1, true}, Case{2, 1, true}, Case{3, 1, true}, Case{3, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "pressed " << c.pressed << " mode " << int{c.mode});
    Paint({{0x48, 0x04}, {0x41, 3}, {0x20, c.mode}, {0x1E, 0}}, c.pressed);
    EXPECT_TRUE(ShowsAtlas(c.pressed == 1 ? 376 : 192, 96, 12, 13, 52, 50));
    EXPECT_TRUE(ShowsAtlas(c.pressed == 2 ? 312 : 252, 96, 724, 416, 52, 50));
    if (c.title) EXPECT_TRUE(ShowsAtlas(c.pressed == 3 ? 0 : 60, 3359, 572, 12, 52, 52));
    else EXPECT_EQ(Shown(590, 30), t::VIDEO_COLOUR);
    EXPECT_EQ(Shown(300, 40), t::VIDEO_COLOUR) << "no top bar";
    EXPECT_TRUE(ShowsVideo(t::BUTTONS[6])) << "no bottom bar";
  }
}

TEST_F(DiscBarTest, TheTopBarShowsItsButtonsByTheFrameBytesAndFlag) {
  struct Case {
    const char* name;
    FrameBytes bytes;
    std::uint32_t flags;
    int button4X;  // the atlas x of button 4's look, row 0 or 81
    int button4Y;
    bool title;
  };
  // The first case sets flag 0x10 as well and still expects x 160, so byte 0x23 at 0 goes before
  // the flag.
  const Case cases[] = {
      {"button 4 not available", {{0x23, 0}, {0x20, 0}}, 0x10, 160, 0, false},
      {"button 4 with the flag", {{0x23, 1}, {0x20, 0}}, 0x10, 590, 81, false},
      {"button 4 plain", {{0x23, 1}, {0x20, 1}}, 0, 650, 0, true},
      {"title button in mode 2", {{0x23, 1}, {0x20, 2}, {0x1E, 2}}, 0, 650, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both copies of the flag word are set, so that the bar finds the case's value in whichever it
    // reads.
    S().Config.FlagWord = c.flags;
    Map().PublishedConfig.FlagWord = c.flags;
    Paint(c.bytes);
    EXPECT_TRUE(ShowsAtlas(c.button4X, c.button4Y, 650, 0, 60, 80));
    EXPECT_EQ(ShowsAtlas(540, 3347, 572, 0, 52, 80), c.title);
    EXPECT_TRUE(ShowsAtlas(160, 0, t::BUTTONS[1])) << "BUTTON1 1 covered";
  }
}

TEST_F(DiscBarTest, TheTopBarsPressedLooks) {
  struct Case {
    std::uint32_t pressed;
    std::uint32_t flags;
    int srcX, srcY;
    Place at;
  };
  // When held, the flagged look of button 4 moves left in the atlas, x 590 to 530, and the plain
  // one moves down, y 0 to 81.
  const Case cases[] = {
      {1, 0, 0, 81, t::BUTTONS[0]},
      {3, 0, 480, 3347, {572, 0, 52, 80}},
      {4, 0x10, 530, 81, {650, 0, 60, 80}},
      {4, 0, 650, 81, {650, 0, 60, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressed);
    Map().PublishedConfig.FlagWord = c.flags;
    S().Config.FlagWord = c.flags;
    Paint({{0x23, 1}, {0x20, 1}}, c.pressed);
    EXPECT_TRUE(ShowsAtlas(c.srcX, c.srcY, c.at));
  }
}

TEST_F(DiscBarTest, ModeTwoShowsItsButtonWithText41AndNoIconRow) {
  // Bytes 0x0A and 0x1C ask for icons here, so their absence comes from mode 2. The next two
  // paints give no bytes and depend on these still standing.
  Paint({{0x41, 3}, {0x20, 2}, {0x0A, 0x0D}, {0x1C, 1}});
  EXPECT_TRUE(ShowsAtlas(380, 3429, t::BUTTONS[17]));
  EXPECT_GT(Ink(600, 180, 790, 215), 30) << "TEXT 41";
  EXPECT_TRUE(ShowsVideo(t::BUTTONS[12])) << "no play-mode icons in mode 2";
  Paint({}, 18);
  EXPECT_TRUE(ShowsAtlas(560, 3429, t::BUTTONS[17]));
  EXPECT_GT(Ink(600, 180, 790, 215), 30) << "TEXT 41 drawn again";
  S().PictureMode = 1;
  Paint({}, 18);
  EXPECT_TRUE(ShowsAtlas(380, 3429, t::BUTTONS[17])) << "no pressed look with PictureMode";
}

TEST_F(DiscBarTest, ThePlayModeIconsFollowFrameByte0x0AAndTheLayout) {
  struct Case {
    const char* name;
    std::uint8_t content, modes, repeat;
    std::uint32_t pressed;
    int repeatX;  // -1: none
    int pressedX;
  };
  // Byte 0x0A is a set of bits: 0x0D is repeat 0x01, random 0x04 and scan 0x08. With repeat off,
  // byte 0x1C at 3 still gives an icon, at x 696, while 1 gives none.
  const Case cases[] = {
      {"DVD repeat 2, random, scan", 3, 0x0D, 2, 16, 68, 348},
      {"DVD repeat off 3", 3, 0x00, 3, 14, 696, 208},
      {"DVD repeat off 1", 3, 0x00, 1, 17, -1, 420},
      {"VCD repeat 3, the Alt layout", 2, 0x01, 3, 12, 140, 140},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Paint({{0x41, c.content}, {0x20, 0}, {0x0A, c.modes}, {0x1C, c.repeat}}, c.pressed);
    const bool alt = c.content == 2;
    const std::uint32_t first = alt ? 12 : 13;
    EXPECT_TRUE(ShowsAtlas(c.pressedX, 2654, LayoutButton(alt, c.pressed))) << "pressed";
    if (c.pressed != first) {
      if (c.repeatX >= 0) EXPECT_TRUE(ShowsAtlas(c.repeatX, 2654, LayoutButton(alt, first)));
      else EXPECT_TRUE(ShowsAtlas(140 + LayoutButton(alt, first).x - 424, 2617, LayoutButton(alt, first)));
    }
    if ((c.modes & 0x04) != 0 && c.pressed != first + 1) {
      EXPECT_TRUE(ShowsAtlas(208, 2654, LayoutButton(alt, first + 1)));
    }
    if ((c.modes & 0x08) != 0 && c.pressed != first + 2) {
      EXPECT_TRUE(ShowsAtlas(280, 2654, LayoutButton(alt, first + 2)));
    }
  }
  Paint({{0x41, 6}, {0x0A, 0x0D}, {0x1C, 1}}, 0);
  EXPECT_TRUE(ShowsVideo(t::BUTTONS[12])) << "no icons for disc pictures";
}

TEST_F(DiscBarTest, ThePictureSliderFillsToTheValueAndFollowsTheDrag) {
  S().PictureMode = 1;
  S().PictureItem = 1;
  const Place& bar = t::ICON_PICTURE;
  const int y = bar.y + 5;
  struct Case {
    std::uint8_t value;
    int fillEnd;  // the last filled x; 0: no fill
    int knobX;
  };
  // v x 240 / 12 from x 200: the fill from 204 to 200 + ((L - 4) & ~3) - 1, the knob 24 wide centred.
  for (const Case c : {Case{12, 435, 428}, Case{200, 435, 428}, Case{6, 315, 308}, Case{0, 0, 188}}) {
    // Value 6 gives L = 120: the fill ends at 200 + 116 - 1 = 315 and the knob starts at 320 - 12
    // = 308. A value of 200 is held to 12.
    SCOPED_TRACE(int{c.value});
    Paint({{0x41, 6}, {0x5F, c.value}});
    EXPECT_TRUE(ShowsAtlas(466, 1943, c.knobX, t::ICON_PICTURE_KNOB.y, 24, 32)) << "the knob";
    if (c.fillEnd != 0) {
      EXPECT_TRUE(ShowsAtlas(184, 1962, bar.x, bar.y, 4, 12)) << "the cap";
      EXPECT_EQ(Shown(204, y), Bar());
      // The knob lies over the end of the fill, so the last fill pixel in sight is the one left of
      // it, 307 for value 6.
      EXPECT_EQ(Shown(std::min(c.fillEnd, c.knobX - 1), y), Bar());
      if (c.knobX + 24 < c.fillEnd) {
        EXPECT_EQ(Shown(c.knobX + 25, y), Bar());
      }
      // The unfilled part is looked for beyond the knob when that hides the fill's end: 308 + 25 =
      // 333 for value 6.
      EXPECT_NE(Shown(c.fillEnd + 1 < c.knobX ? c.fillEnd + 1 : c.knobX + 25, y), Bar());
    } else {
      EXPECT_NE(Shown(204, y), Bar());
    }
  }
  EXPECT_NE(Shown(437, y), Bar()) << "a value of 12 leaves the cap's 4 pixels";
  // While dragged the slider follows the pen: x 260 is 60 pixels in.
  S().SeekDrag = 1;
  S().SeekX = 260;
  // Value 12 would put the knob at 428, so 200 + 60 - 12 = 248 shows that the pen wins. The screen
  // is already up from the loop, so SetScreen does not clear the drag set above.
  Paint({{0x5F, 12}}, 20);
  EXPECT_TRUE(ShowsAtlas(466, 1943, 248, t::ICON_PICTURE_KNOB.y, 24, 32));
  EXPECT_EQ(Shown(240, y), Bar());
  EXPECT_TRUE(ShowsAtlas(0, 1928, t::S2_BUTTONS[17])) << "the pressed slider key";
}

TEST_F(DiscBarTest, TheTimeLineDrawsTheProgressBarOnlyWhilePlayingWithin) {
  const Place& bar = t::ICON_PROGRESS;
  const int y = bar.y + 5;
  struct Case {
    const char* name;
    std::uint8_t elapsedMinutes, elapsedSeconds;
    int len;  // -1: no bar
  };
  // len = elapsed x (400 - 9) / 600.
  const Case cases[] = {{"half", 5, 0, 195}, {"at the end", 10, 0, -1}, {"at the start", 0, 0, -1}, {"a second in", 0, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Paint({{0x41, 3}, {0x42, 0}, {0x43, 10}, {0x44, 0}, {0x45, 0}, {0x46, c.elapsedMinutes}, {0x47, c.elapsedSeconds}});
    // 5 minutes of 10 give 300 x 391 / 600 = 195, the fraction dropped. One second gives 0, which
    // still draws a knob, in its look at atlas x 510; at 0 seconds and at the full time there is
    // none.
    if (c.len > 9) {
      EXPECT_TRUE(ShowsAtlas(52, 1872, bar.x, bar.y, 9, 12));
      EXPECT_EQ(Shown(bar.x + 9, y), Bar());
      EXPECT_EQ(Shown(bar.x + c.len - 1, y), Bar());
      EXPECT_TRUE(ShowsAtlas(450, 1869, t::ICON_KNOB.x + c.len, t::ICON_KNOB.y, 18, 18));
    } else if (c.len >= 0) {
      EXPECT_TRUE(ShowsAtlas(510, 1869, t::ICON_KNOB.x, t::ICON_KNOB.y, 18, 18));
    } else {
      EXPECT_TRUE(ShowsAtlas(bar.x, 2092 + bar.y - t::ICON_LOWER.y, bar.x, bar.y, 60, 12)) << "the row alone";
    }
  }
}

TEST_F(DiscBarTest, TheSeekBalloonStaysOverTheBarUntilThePlayReachesIt) {
  // This paint also brings the screen up, as a later change of screen would clear the drag. The
  // play stands at 60 seconds, short of the seek to 300.
  Paint({{0x41, 3}, {0x43, 10}, {0x46, 1}, {0x47, 0}});
  const Place& b = t::ICON_BALLOON;
  struct Case {
    std::int32_t seekX;
    int x;
  };
  // The balloon's lower part, under its text: centred on the pen, held to the bar's ends, on 4s.
  for (const Case c : {Case{50, 60}, Case{302, 260}, Case{700, 460}}) {
    SCOPED_TRACE(c.seekX);
    S().SeekDrag = 1;
    S().SeekX = c.seekX;
    S().SeekSeconds = 300;
    Paint({});
    EXPECT_TRUE(ShowsAtlas(412, 1786 + 46, c.x, b.y + 46, b.w, b.h - 46));
    EXPECT_EQ(S().SeekDrag, 1u);
  }
  // Equal to the elapsed minute, so the seek counts as reached.
  S().SeekSeconds = 60;
  Paint({}, 19);
  EXPECT_EQ(S().SeekDrag, 1u) << "not while a button is held";
  Paint({});
  EXPECT_EQ(S().SeekDrag, 0u) << "the play reached the seek";
  Paint({});
  EXPECT_TRUE(ShowsVideo({460, b.y + 46, b.w, b.h - 46}));
}

TEST_F(DiscBarTest, ABlockedVideoShowsTheBarOnTheDarkFillWithTheBlockedNotice) {
  // Set after SetUp has shown the video, so the paint has to take away a layer that is up.
  S().VideoBlockByte = 0x80;
  Paint({{0x41, 3}});
  EXPECT_EQ(Shown(BAR_FREE_X, BAR_FREE_Y), Dark());
  EXPECT_EQ(Shown(t::ICON_BLOCKED.x + 2, t::ICON_BLOCKED.y + 5), Colour(t::ATLAS_BLOCKED));
  EXPECT_FALSE(pixbase::ReadLayerView().videoShown);
  EXPECT_TRUE(ShowsAtlas(200, 0, 200, 0, 300, 80)) << "the top bar";
}

}  // namespace
