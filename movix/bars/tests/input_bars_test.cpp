// Screens 9 and 10 (the AV input) and 11 and 12 (the iPod) on the composed unit screen.
#include <gtest/gtest.h>

#include "movix/bars/tests/bar_fixture.h"
#include "movix/touch/ipod_control.h"

namespace {

using movix_testing::BAR_FREE_X;
using movix_testing::BAR_FREE_Y;
using movix_testing::FrameBytes;
using movix_testing::Place;

namespace t = movix_testing;

// Fixture for the AV input screens, painting from the shared AuxInputStatus. A second paint with
// an empty byte list counts on the earlier bytes, such as the mode in 0x20, still being in that
// block.
class AvInputBarTest : public t::BarScreenTest {
 protected:
  void Paint(std::uint32_t screen, const FrameBytes& bytes, std::uint32_t pressed = 0) {
    PaintBar(screen, S().AuxInputStatus, bytes, pressed);
  }
};

// Places 12 and 13 are lit by the status bytes, place 15 by the pressed id. The lit look of an
// icon lies 37 atlas rows below the plain one, 2654 against 2617.
TEST_F(AvInputBarTest, WithVideoTheBarLiesOverThePicture) {
  ShowVideo(0xE1, {{0x40, 1}});
  Paint(movix::SCREEN_AV_BAR, {{0x20, 0}, {0x0A, 0x05}, {0x1C, 1}}, 8);
  EXPECT_EQ(Shown(BAR_FREE_X, BAR_FREE_Y), t::VIDEO_COLOUR);
  EXPECT_TRUE(ShowsAtlas(200, 0, 200, 0, 300, 80)) << "the top bar";
  EXPECT_TRUE(ShowsAtlas(0, 2654, t::BUTTONS[12])) << "repeat 1";
  EXPECT_TRUE(ShowsAtlas(208, 2654, t::BUTTONS[13]));
  EXPECT_TRUE(ShowsAtlas(348, 2654, t::BUTTONS[15])) << "id 8 pressed";
  EXPECT_TRUE(ShowsVideo(t::ICON_BLOCKED)) << "no no-signal notice with video";
}

TEST_F(AvInputBarTest, WithoutVideoTheDarkBarTakesItsOwnIconsAndTheNoSignalNoticeFromTheEighthPass) {
  ShowVideo(0xE1, {{0x40, 1}});
  S().VideoShown = 0;
  // 7 is the last count without the notice and 8 the first with it, so the two paints pin both
  // sides of the limit.
  S().NoSignalCount = 7;
  Paint(movix::SCREEN_AV_NO_VIDEO, {{0x20, 0}, {0x0A, 0x08}}, 5);
  EXPECT_EQ(Shown(BAR_FREE_X, BAR_FREE_Y), Dark());
  EXPECT_TRUE(ShowsAtlas(280, 2890, t::BUTTONS[14]));
  // An icon keeps its offset within the row: place 13 is at screen x 492, 68 right of the row
  // position 424 that maps to atlas x 140, which gives 208. Row 2853 is the plain look, 37 above
  // the lit 2890.
  EXPECT_TRUE(ShowsAtlas(140 + 492 - 424, 2853, t::BUTTONS[13])) << "the no-video icon block";
  EXPECT_NE(ShownIn(t::ICON_BLOCKED), Colour(t::ATLAS_BLOCKED));
  S().NoSignalCount = 8;
  Paint(movix::SCREEN_AV_NO_VIDEO, {});
  EXPECT_EQ(Shown(t::ICON_BLOCKED.x + 2, t::ICON_BLOCKED.y + 2), Colour(t::ATLAS_BLOCKED));
}

// The top bar button has four looks in atlas row 3429: 380 plain and 560 pressed over video, 0
// plain and 180 pressed without it. Pressed is thus 180 to the right of plain in both pairs, and
// id 9 must leave the plain one.
TEST_F(AvInputBarTest, ModeTwoHasNoIconRowAndOnlyId10LightsTheTopBar) {
  ShowVideo(0xE1, {{0x40, 1}});
  Paint(movix::SCREEN_AV_BAR, {{0x20, 2}, {0x0A, 0x0D}, {0x1C, 2}}, 9);
  EXPECT_TRUE(ShowsVideo(t::BUTTONS[12])) << "no icon row";
  EXPECT_TRUE(ShowsVideo(t::BUTTONS[16]));
  EXPECT_TRUE(ShowsAtlas(380, 3429, t::BUTTONS[17]));
  EXPECT_GT(Ink(600, 180, 790, 215), 30) << "TEXT 41";
  Paint(movix::SCREEN_AV_BAR, {}, 10);
  EXPECT_TRUE(ShowsAtlas(560, 3429, t::BUTTONS[17]));
  S().VideoShown = 0;
  Paint(movix::SCREEN_AV_NO_VIDEO, {}, 10);
  EXPECT_TRUE(ShowsAtlas(180, 3429, t::BUTTONS[17])) << "the no-video look";
  Paint(movix::SCREEN_AV_NO_VIDEO, {}, 0);
  EXPECT_TRUE(ShowsAtlas(0, 3429, t::BUTTONS[17]));
}

// Only the top strip gives way to the notice. The last check compares the whole 344 by 36 icon
// row, which is plain here because no key is pressed.
TEST_F(AvInputBarTest, ANoticeReplacesTheTopBar) {
  ShowVideo(0xE1, {{0x40, 1}});
  S().NoticeIndex = 1;
  Paint(movix::SCREEN_AV_BAR, {{0x20, 0}});
  EXPECT_EQ(ShownIn(t::ICON_NOTICE), Colour(80));
  EXPECT_TRUE(ShowsVideo({200, 0, 300, 80})) << "no top bar";
  EXPECT_TRUE(ShowsAtlas(140, 2617, 424, 101, 344, 36)) << "the icon row stays";
}

class IpodBarTest : public t::BarScreenTest {
 protected:
  // The base set-up has to come first, since ShowVideo works on the state it prepares.
  void SetUp() override {
    BarScreenTest::SetUp();
    ShowVideo(0xE5);
  }
  // The control status is set through a free function and not through the fixture's state, so it
  // is put back to -1 to keep one test's choice from reaching the next.
  void TearDown() override {
    movix::SetIpodControlStatusForTest(-1);
    BarScreenTest::TearDown();
  }
  void Paint(std::uint32_t screen, const FrameBytes& bytes, std::uint32_t pressed = 0) {
    PaintBar(screen, S().MediaStatus, bytes, pressed);
  }
  // Key id n sits on place n - 1 of this table: id 7 lights B(6) and id 14 lights B(13).
  const Place& B(std::size_t k) { return t::S4_BUTTONS[k]; }
};

// The pressed look of a bottom key lies 81 atlas rows below its plain one: B(5) goes from 3186 to
// 3267 when id 6 is pressed.
TEST_F(IpodBarTest, UnderTheUnitsControlTheBottomBarShowsItsOwnKeys) {
  movix::SetIpodControlStatusForTest(1);
  Paint(movix::SCREEN_IPOD_BAR, {{0x20, 0}, {0x50, 1}, {0x51, 1}, {0x0A, 0x01}, {0x1C, 3}}, 7);
  EXPECT_TRUE(ShowsAtlas(104, 3186, B(4)));
  EXPECT_TRUE(ShowsAtlas(B(5).x, 3186, B(5)));
  EXPECT_TRUE(ShowsAtlas(64, 2617, B(14))) << "not the play state's icon";
  EXPECT_TRUE(ShowsAtlas(576, 973, B(7))) << "playing";
  EXPECT_TRUE(ShowsAtlas(B(6).x, 2772, B(6))) << "id 7 pressed";
  EXPECT_TRUE(ShowsAtlas(140, 2654, B(9))) << "repeat 3";
  EXPECT_EQ(Shown(BAR_FREE_X, BAR_FREE_Y), t::VIDEO_COLOUR);
  Paint(movix::SCREEN_IPOD_BAR, {}, 6);
  EXPECT_TRUE(ShowsAtlas(B(5).x, 3267, B(5)));
  Paint(movix::SCREEN_IPOD_BAR, {}, 5);
  EXPECT_TRUE(ShowsAtlas(104, 3186, B(4))) << "no pressed look for id 5";
}

TEST_F(IpodBarTest, UnderTheUnitsControlPlayState5CoversTheKeys) {
  movix::SetIpodControlStatusForTest(1);
  Paint(movix::SCREEN_IPOD_BAR, {{0x20, 0}, {0x50, 5}}, 8);
  // Place 5 is left out because its key is not covered, as the paint with id 6 below shows. Id 8
  // is pressed here, yet B(7) keeps the cover.
  for (std::size_t k : {4, 6, 7, 8}) EXPECT_TRUE(ShowsAtlas(104, 3186, B(k))) << k;
  EXPECT_TRUE(ShowsAtlas(64, 2617, B(14)));
  Paint(movix::SCREEN_IPOD_BAR, {}, 6);
  EXPECT_TRUE(ShowsAtlas(B(5).x, 3267, B(5)));
}

// B(7) follows the play state as well as the press: pressed it comes from row 2772 when paused,
// but from x 576, row 1054 when playing, 81 below the playing look at 973.
TEST_F(IpodBarTest, OnItsOwnTheIpodShowsItsPlayStateAndThePressedKeys) {
  movix::SetIpodControlStatusForTest(0);
  Paint(movix::SCREEN_IPOD_BAR, {{0x20, 0}, {0x50, 3}, {0x51, 3}}, 8);
  EXPECT_TRUE(ShowsAtlas(B(4).x, 2691, B(4))) << "the bar's own key";
  EXPECT_TRUE(ShowsAtlas(B(7).x, 2772, B(7))) << "id 8 pressed, paused";
  EXPECT_TRUE(ShowsAtlas(492, 2654, B(14))) << "state 3";
  Paint(movix::SCREEN_IPOD_BAR, {{0x50, 1}, {0x51, 1}}, 8);
  EXPECT_TRUE(ShowsAtlas(576, 1054, B(7))) << "id 8 pressed, playing";
  EXPECT_TRUE(ShowsAtlas(560, 2654, B(14)));
  Paint(movix::SCREEN_IPOD_BAR, {}, 14);
  EXPECT_TRUE(ShowsAtlas(420, 2654, B(13))) << "id 14 lights without the unit's control";
  Paint(movix::SCREEN_IPOD_BAR, {}, 5);
  EXPECT_TRUE(ShowsAtlas(B(4).x, 2772, B(4)));
}

TEST_F(IpodBarTest, WithoutVideoTheNoticeComesFromTheEighthPassWithText42UnderControl) {
  movix::SetIpodControlStatusForTest(1);
  S().VideoShown = 0;
  S().NoSignalCount = 7;
  Paint(movix::SCREEN_IPOD_NO_VIDEO, {{0x20, 0}, {0x43, 10}, {0x46, 5}});
  EXPECT_EQ(Shown(BAR_FREE_X, BAR_FREE_Y), Dark());
  // The same mapping as on the AV screen: screen x 284 is atlas x 0, just as 492 is 208.
  EXPECT_TRUE(ShowsAtlas(0, 2853, 284, 101, 60, 36)) << "the no-video icon block";
  EXPECT_EQ(Shown(t::ICON_PROGRESS.x + 20, t::ICON_PROGRESS.y + 5), Bar()) << "the time line";
  S().NoSignalCount = 8;
  Paint(movix::SCREEN_IPOD_NO_VIDEO, {});
  EXPECT_EQ(Shown(t::ICON_BLOCKED.x + 2, t::ICON_BLOCKED.y + 2), Colour(t::ATLAS_BLOCKED));
  // From the eighth pass the notice takes the place of the time line, so the bar colour seen at
  // count 7 must be gone.
  EXPECT_NE(Shown(t::ICON_PROGRESS.x + 20, t::ICON_PROGRESS.y + 5), Bar()) << "no time line";
  // TEXT 42 or TEXT 5 under the block, 50 pixels below their place: both at (20, 450) here.
  EXPECT_GT(Ink(20, 450, 300, 480), 30);
}

// Id 15 does here what id 10 does on the AV bar: it moves the button from atlas x 380 to 560. With
// PictureMode set the same press leaves 380.
TEST_F(IpodBarTest, ModeTwoLightsItsButtonOnlyWithoutPictureMode) {
  movix::SetIpodControlStatusForTest(0);
  Paint(movix::SCREEN_IPOD_BAR, {{0x20, 2}, {0x0A, 0x0D}, {0x1C, 1}}, 15);
  EXPECT_TRUE(ShowsAtlas(560, 3429, t::BUTTONS[17]));
  EXPECT_TRUE(ShowsVideo(B(9))) << "no icon row";
  S().PictureMode = 1;
  Paint(movix::SCREEN_IPOD_BAR, {}, 15);
  EXPECT_TRUE(ShowsAtlas(380, 3429, t::BUTTONS[17]));
}

}  // namespace
