// The mirror box's screens 18, 20 and 21 on the composed unit screen over the phone's picture.
#include <gtest/gtest.h>

#include "movix/bars/tests/bar_fixture.h"
#include "movix/touch/hit_test.h"
#include "platform/pixbase/osd_window.h"

namespace {

using movix_testing::BAR_FREE_X;
using movix_testing::BAR_FREE_Y;
using movix_testing::Place;

namespace t = movix_testing;

constexpr int CENTRE_X = 400, CENTRE_Y = 300;  // under no mirror element

class MirrorScreenTest : public t::BarScreenTest {
 protected:
  void SetUp() override {
    BarScreenTest::SetUp();
    ShowVideo(0xE7);
  }
  // The side bar's painter reads the bits from Movix's own copy of the config, which a wake of the
  // receive thread takes afresh from the published one, so both are set to agree.
  void Flags(std::uint32_t flags) {
    Map().PublishedConfig.FlagWord = flags;
    S().Config.FlagWord = flags;
  }
  // SetScreen runs before the pen word is written because a screen change clears PenDownButton;
  // the other way round the pressed looks would be lost.
  void Paint(std::uint32_t screen, std::uint32_t pen = 0) {
    movix::SetScreen(screen, 0);
    S().PenDownButton = pen;
    S().NeedRedraw = 1;
    movix::PaintCurrentScreen();
  }
};

// Walks DrawMirrorScreen's branches by two inputs, NoticeIndex and the block byte. With neither
// set, the early return through NothingToShow leaves no OSD; with either, a window is presented,
// clear or filled dark.
TEST_F(MirrorScreenTest, Screen18ShowsThePictureAloneANoticeOrTheBlockedNotice) {
  Paint(movix::SCREEN_MIRROR_VIDEO);
  EXPECT_EQ(Shown(CENTRE_X, CENTRE_Y), t::VIDEO_COLOUR);
  EXPECT_FALSE(pixbase::ReadLayerView().osdShown);
  S().NoticeIndex = 1;
  Paint(movix::SCREEN_MIRROR_VIDEO);
  EXPECT_EQ(ShownIn(t::ICON_NOTICE), Colour(80));
  EXPECT_EQ(Shown(CENTRE_X, 200), t::VIDEO_COLOUR);
  S().NoticeIndex = 9;  // no panel entry: nothing drawn
  Paint(movix::SCREEN_MIRROR_VIDEO);
  EXPECT_EQ(ShownIn(t::ICON_NOTICE), t::VIDEO_COLOUR) << "a clear window presented";
  S().NoticeIndex = movix::NO_VALUE;
  S().VideoBlockByte = 0x80;
  Paint(movix::SCREEN_MIRROR_VIDEO);
  EXPECT_EQ(Shown(BAR_FREE_X, BAR_FREE_Y), Dark());
  EXPECT_EQ(Shown(t::ICON_BLOCKED.x + 2, t::ICON_BLOCKED.y + 2), Colour(t::ATLAS_BLOCKED));
  EXPECT_FALSE(pixbase::ReadLayerView().videoShown);
  // BlockedOrClear draws its fill and notice first and NoticePanel paints afterwards, so the
  // icon's place shows 81 while the dark fill remains around it.
  S().NoticeIndex = 2;
  Paint(movix::SCREEN_MIRROR_VIDEO);
  EXPECT_EQ(ShownIn(t::ICON_NOTICE), Colour(81)) << "the notice over the blocked notice";
  EXPECT_EQ(Shown(BAR_FREE_X, BAR_FREE_Y), Dark());
}

// Screen 18 hands SCREEN_MIRROR_SIDE to NothingToShow, so a change from screen 20 closes the
// window, while coming from 21 leaves OsdWindowReady at 1.
TEST_F(MirrorScreenTest, Screen18ClosesTheOsdAfterTheSideBarButNotAfterTheControlBar) {
  Paint(movix::SCREEN_MIRROR_BAR);
  ASSERT_TRUE(pixbase::ReadLayerView().osdShown);
  Paint(movix::SCREEN_MIRROR_VIDEO);
  EXPECT_EQ(S().OsdWindowReady, 1u) << "after 21 the OSD stays open";
  Paint(movix::SCREEN_MIRROR_SIDE);
  ASSERT_TRUE(pixbase::ReadLayerView().osdShown);
  Paint(movix::SCREEN_MIRROR_VIDEO);
  EXPECT_EQ(S().OsdWindowReady, 0u);
  EXPECT_FALSE(pixbase::ReadLayerView().osdShown);
  EXPECT_EQ(Shown(40, 100), t::VIDEO_COLOUR) << "no side strip left";
}

// Any of the four bits brings the status strip, and 0x4000 also the right one. A mark covers its
// place while its own bit is clear: 0x1000 for x 108, 0x8000 for x 172. So 0x9000 shows the strip
// with neither mark, and 0x2000 with both.
TEST_F(MirrorScreenTest, TheSideBarsStripsAndMarksFollowTheFlagBits) {
  struct Case {
    std::uint32_t flags;
    bool status, mark108, mark172, right;
  };
  const Case cases[] = {
      {0, false, false, false, false},      {0x1000, true, false, true, false},
      {0x2000, true, true, true, false},    {0x4000, true, true, true, true},
      {0x8000, true, true, false, false},   {0x9000, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags);
    Flags(c.flags);
    Paint(movix::SCREEN_MIRROR_SIDE);
    EXPECT_TRUE(ShowsAtlas(0, 3628, 0, 0, 80, 480)) << "the left strip";
    // The strip starts at screen x 80, so source x 220 lands at 300, clear of the marks, which end
    // at 158 and 222.
    EXPECT_EQ(ShowsAtlas(220, 4272, 300, 0, 400, 45), c.status) << "the status strip";
    EXPECT_EQ(ShowsAtlas(200, 4272, 108, 0, 50, 45), c.mark108);
    EXPECT_EQ(ShowsAtlas(200, 4272, 172, 0, 50, 45), c.mark172);
    EXPECT_EQ(ShowsAtlas(96, 3628, 720, 0, 80, 480), c.right) << "the right strip";
    EXPECT_EQ(Shown(CENTRE_X, CENTRE_Y), t::VIDEO_COLOUR);
  }
}

// Ids 3 to 5 pick a third of the right strip: 5 gives third 2, hence source y 3628 + 320 = 3948 at
// screen y 320. Without 0x4000 these ids draw nothing.
TEST_F(MirrorScreenTest, TheSideBarsPressedHalvesAndThirds) {
  Flags(0x4000);
  struct Case {
    std::uint32_t id;
    int srcX, srcY;
    Place at;
  };
  const Case cases[] = {{1, 184, 3628, {0, 0, 80, 240}},     {2, 184, 3868, {0, 240, 80, 240}},
                        {3, 280, 3628, {720, 0, 80, 160}},   {4, 280, 3788, {720, 160, 80, 160}},
                        {5, 280, 3948, {720, 320, 80, 160}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Paint(movix::SCREEN_MIRROR_SIDE, 0x80000000u | c.id);
    EXPECT_TRUE(ShowsAtlas(c.srcX, c.srcY, c.at));
  }
}

// The hit rectangles ignore the flags: (760, 240) lies in {700, 160, 800, 320}, the fourth of
// MirrorSideRects, which gives id 4. BuildMovixRects has to run before the hit test, as the table
// starts out all zero.
TEST_F(MirrorScreenTest, WithoutFlag0x4000TheRightStripIsNotDrawnYetItsThirdsHit) {
  Flags(0);
  Paint(movix::SCREEN_MIRROR_SIDE, 0x80000000u | 4);
  EXPECT_EQ(Shown(760, 240), t::VIDEO_COLOUR);
  movix::BuildMovixRects();
  S().PenPoint = {760, 240};
  EXPECT_EQ(movix::HitTestMovixButton(0), 4u);
}

TEST_F(MirrorScreenTest, TheControlBarShowsItsTopBarNoticeAndPressedLooks) {
  struct Case {
    std::uint32_t id;
    int srcX, srcY;
    Place at;
  };
  S().MediaStatus[0x20] = 1;
  S().MediaStatus[0x23] = 1;
  const Case cases[] = {{0, 200, 0, {200, 0, 300, 80}},
                        {1, 0, 81, t::BUTTONS[0]},
                        {3, 480, 3347, {572, 0, 52, 80}},
                        {4, 650, 81, {650, 0, 60, 80}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Paint(movix::SCREEN_MIRROR_BAR, c.id);
    EXPECT_EQ(S().BarShown, 1u);
    EXPECT_TRUE(ShowsAtlas(c.srcX, c.srcY, c.at));
    const Place& notice = t::ICON_BLOCKED;
    EXPECT_TRUE(ShowsAtlas(380 + 200, 2173 + 40, notice.x + 12 + 200, notice.y - 32 + 40, 80, 40)) << "the block";
    EXPECT_EQ(Shown(BAR_FREE_X, BAR_FREE_Y), t::VIDEO_COLOUR);
  }
  S().MediaStatus[0x20] = 2;
  Paint(movix::SCREEN_MIRROR_BAR, 0);
  EXPECT_TRUE(ShowsAtlas(380, 3429, t::BUTTONS[17]));
}

TEST_F(MirrorScreenTest, TheControlBarKeepsItsTextSlotsUntilAPaintThatReleasesThem) {
  // Clears the window and draws slot 2 alone, so the ink counted comes from a texture still held
  // there, not from the earlier paint.
  const auto slotTwoInk = [this] {
    OSDWin_Clear();
    OSD_DrawTexture(400, 300, 2);
    OSDWin_Show();
    return Ink(400, 300, 700, 345);
  };
  Paint(movix::SCREEN_MIRROR_BAR);
  EXPECT_GT(slotTwoInk(), 20) << "TEXT 43 still in slot 2 after the bar's presentation";
  // The control bar ends with OSDWin_Show, which keeps the slots; the side bar ends with
  // PresentAndRelease.
  Paint(movix::SCREEN_MIRROR_SIDE);
  EXPECT_EQ(slotTwoInk(), 0) << "the side bar's paint released the slots";
}

}  // namespace
