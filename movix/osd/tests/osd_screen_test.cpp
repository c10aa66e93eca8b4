// Movix's screens on the composed unit screen, at known pixels over a video of known colour.
#include <gtest/gtest.h>

#include "movix/osd/message_line.h"
#include "movix/osd/tests/osd_fixture.h"
#include "movix/source_state.h"

namespace {

using movix_testing::ATLAS_BLOCKED;
using movix_testing::ATLAS_MUTE;
using movix_testing::ATLAS_NO_SIGNAL;
using movix_testing::ATLAS_PANEL;
using movix_testing::ICON_BLOCKED;
using movix_testing::ICON_LEVEL;
using movix_testing::ICON_NO_SIGNAL;
using movix_testing::ICON_NOTICE;
using movix_testing::ICON_PANEL;
using movix_testing::ICON_VOLUME;
using movix_testing::OsdScreenTest;
using movix_testing::VIDEO_COLOUR;

// It holds only for screens without a bar, since ICON_LOWER spans y 230 to 310 over the full
// width.
constexpr int FREE_X = 700, FREE_Y = 250;  // a pixel no element covers

// The media board's video: four passes counted, the fifth shows it.
class MediaScreenTest : public OsdScreenTest {
 protected:
  // The show and each later frame carry the same bytes, so a message, notice or block given here
  // is still in force at the fifth pass. The ASSERT ends this helper alone, not the test that
  // called it.
  void ShowMediaVideo(const movix_testing::FrameBytes& bytes = {}) {
    ShowAndPaint(0xE0, bytes);
    for (int i = 0; i < 4; ++i) FrameAndPaint(0xE0, bytes);
    ASSERT_EQ(S().VideoShown, 1u);
  }
};

// The show is the only pass here: the camera's picture needs no further frames, where the media
// board's needs five passes.
TEST_F(OsdScreenTest, TheCameraWithSignalShowsItsPictureUnderTheCaption) {
  ShowAndPaint(0xE3);
  EXPECT_EQ(Shown(FREE_X, FREE_Y), VIDEO_COLOUR);
  EXPECT_TRUE(pixbase::ReadLayerView().osdShown);
  // The glyphs' exact pixels are not fixed, so the area from TEXT 8's place at (20, 10) is
  // searched until one pixel of palette index 255 turns up.
  bool caption = false;
  for (int x = 20; x < 200 && !caption; ++x)
    for (int y = 10; y < 40 && !caption; ++y) caption = Shown(x, y) == Colour(255);
  EXPECT_TRUE(caption) << "TEXT 8 in white over the picture";
  EXPECT_EQ(S().OsdPainted, 1u);
  EXPECT_EQ(S().PreviewState, movix::PREVIEW_ON);
}

TEST_F(OsdScreenTest, TheCameraWithoutSignalShowsTheNoSignalBlockFromTheTenthPass) {
  Camera("signal camera off");
  ShowAndPaint(0xE3);
  EXPECT_EQ(Shown(FREE_X, FREE_Y), Dark());
  EXPECT_EQ(ShownIn(ICON_NO_SIGNAL), Dark()) << "not before the tenth pass";
  // The show was pass 1, so this loop ends with the count at 9, one short of the painter's
  // NO_SIGNAL_PASSES.
  for (int pass = 2; pass <= 9; ++pass) FrameAndPaint(0xE3);
  EXPECT_EQ(ShownIn(ICON_NO_SIGNAL), Dark());
  FrameAndPaint(0xE3);
  EXPECT_EQ(S().NoSignalCount, 10u);
  EXPECT_EQ(ShownIn(ICON_NO_SIGNAL), Colour(ATLAS_NO_SIGNAL));
  EXPECT_FALSE(pixbase::ReadLayerView().videoShown);
}

// Byte 0x55 is the message kind. A kind other than 0 and 9 under ModeCode 0xE0 takes DrawVideoOsd
// into its message branch, even with no notice set.
TEST_F(MediaScreenTest, AMessageLineIsDrawnOverTheVideo) {
  ShowMediaVideo({{0x55, 3}});
  EXPECT_EQ(S().ScreenKind, movix::SCREEN_VIDEO);
  EXPECT_EQ(Shown(FREE_X, FREE_Y), VIDEO_COLOUR);
  // Counting the white pixels in the area right of and below (20, 400) proves that a line was
  // written without tying the test to the glyphs' shapes.
  int ink = 0;
  for (int x = 20; x < 300; ++x)
    for (int y = 400; y < 440; ++y) ink += Shown(x, y) == Colour(255);
  EXPECT_GT(ink, 50) << "TEXT 1 with TEXT 10 appended";
}

TEST_F(MediaScreenTest, NoticeThreeTakesItsIconFromItsTheme) {
  for (const std::uint32_t theme : {0u, 4u}) {
    SCOPED_TRACE("theme " + std::to_string(theme));
    SetTheme(theme);
    // Each theme starts from the initial state and a reset OSD window, so the second round cannot
    // pass on what the first one painted.
    movix::SetInitialState();
    pixbase::ResetOsdWindow();
    ShowMediaVideo({{0x16, 3}});
    // The atlas row at y 3100 holds 90 + x / 100, so index 94 under theme 4 shows that the icon
    // was taken from x 400 to 499, and index 90 under theme 0 from x 0 to 99.
    EXPECT_EQ(ShownIn(ICON_NOTICE), Colour(static_cast<std::uint8_t>(90 + theme), static_cast<int>(theme)));
    // The point (595, 305) is in the panel but clear of the notice icon, which ends at x 270.
    EXPECT_EQ(Shown(ICON_PANEL.x + ICON_PANEL.w - 5, ICON_PANEL.y + 5), Colour(ATLAS_PANEL, static_cast<int>(theme)));
    EXPECT_EQ(Shown(FREE_X, FREE_Y), VIDEO_COLOUR);
  }
}

TEST_F(MediaScreenTest, ABlockedVideoShowsTheBlockedNoticeOnTheDarkFill) {
  ShowMediaVideo({{0x2A, 0x80}, {0x55, 3}});
  EXPECT_EQ(Shown(FREE_X, FREE_Y), Dark());
  // The corner (252, 268) is inside ICON_BLOCKED and outside ICON_NO_SIGNAL, which overlaps it
  // from x 300 on, so the two blocks cannot be taken for each other.
  EXPECT_EQ(Shown(ICON_BLOCKED.x + 2, ICON_BLOCKED.y + ICON_BLOCKED.h - 2), Colour(ATLAS_BLOCKED));
  EXPECT_FALSE(pixbase::ReadLayerView().videoShown);
}

TEST_F(MediaScreenTest, NothingToShowAfterTheDiscBarClosesTheOsd) {
  ShowMediaVideo({{0x55, 3}});
  ASSERT_TRUE(pixbase::ReadLayerView().osdShown);
  // Going to the bar and back leaves SCREEN_DISC_BAR in PrevScreenKind, the same screen that
  // DrawVideoOsd hands to NothingToShow. The frame with message kind 0 then leaves neither
  // message, notice nor block to paint.
  movix::SetScreen(movix::SCREEN_DISC_BAR, 0);
  movix::PaintCurrentScreen();
  movix::SetScreen(movix::SCREEN_VIDEO, 0);
  FrameAndPaint(0xE0, {{0x55, 0}});
  EXPECT_FALSE(pixbase::ReadLayerView().osdShown);
  EXPECT_EQ(S().OsdWindowReady, 0u);
  EXPECT_EQ(Shown(20, 410), VIDEO_COLOUR) << "no OSD left over the video";
}

TEST_F(OsdScreenTest, TheIpodVideoShowsItsNoticeOrNothing) {
  ShowAndPaint(0xE5);
  // With the show these make three passes, after which the iPod's video must be on.
  for (int i = 0; i < 2; ++i) FrameAndPaint(0xE5);
  ASSERT_EQ(S().VideoShown, 1u);
  ASSERT_EQ(S().ScreenKind, movix::SCREEN_IPOD_VIDEO);
  EXPECT_EQ(Shown(FREE_X, FREE_Y), VIDEO_COLOUR);
  EXPECT_FALSE(pixbase::ReadLayerView().osdShown) << "no notice: no OSD";
  FrameAndPaint(0xE5, {{0x16, 1}});
  // The atlas row at y 3014 holds 80 + x / 100, so index 80 means a place below x 100.
  EXPECT_EQ(ShownIn(ICON_NOTICE), Colour(80));
  EXPECT_TRUE(pixbase::ReadLayerView().osdShown);
}

TEST_F(MediaScreenTest, TheVolumeOverlayDrawsItsIconAndLevelBar) {
  ShowMediaVideo();
  // FrameAndPaint, unlike ShowAndPaint, does not register the ModeCode, and a paint is held back
  // while another one is in front.
  Register(0xE4);  // the launcher has the overlay's ModeCode in front
  struct Case {
    std::uint8_t volume;
    int filledTo;  // the bar's end
    bool mute;
  };
  // The bar is level * 200 * 0.02 pixels wide: level 10 gives 40, level 50 the full 200, and level
  // 63 gives 252, which is 52 pixels past ICON_LEVEL. Bit 7 asks for the mute icon and leaves the
  // level readable.
  for (const Case c : {Case{0x80 | 10, 40, true}, Case{0x40 | 50, 200, false}, Case{0x40 | 63, 252, false}}) {
    SCOPED_TRACE(std::to_string(c.volume));
    FrameAndPaint(0xE4, {{2, c.volume}});
    ASSERT_EQ(S().ScreenKind, movix::SCREEN_VOLUME);
    EXPECT_EQ(ShownIn(ICON_VOLUME), Colour(c.mute ? ATLAS_MUTE : movix_testing::ATLAS_VOLUME));
    const std::uint16_t bar = Colour(movix::OSD_THEME_ENTRIES[0].ThemeIndex);
    // This is the last filled column. The next check looks just past the end, so a bar that is too
    // long fails as well as one that is too short.
    EXPECT_EQ(Shown(ICON_LEVEL.x + c.filledTo - 1, ICON_LEVEL.y + 5), bar);
    EXPECT_NE(Shown(ICON_LEVEL.x + c.filledTo + 1, ICON_LEVEL.y + 5), bar);
    EXPECT_EQ(Shown(FREE_X, FREE_Y), VIDEO_COLOUR);
  }
}

// The change of screen comes from the frame itself: byte 0x48 at 0x10 makes it SCREEN_DISC_NOTICE
// with no SetScreen call in the test.
TEST_F(MediaScreenTest, TheDiscNoticeTakesTheVideoAway) {
  ShowMediaVideo();
  FrameAndPaint(0xE0, {{0x48, 0x10}});
  EXPECT_EQ(S().ScreenKind, movix::SCREEN_DISC_NOTICE);
  EXPECT_EQ(ShownIn(ICON_NO_SIGNAL), Colour(ATLAS_NO_SIGNAL));
  EXPECT_EQ(Shown(FREE_X, FREE_Y), Dark());
  EXPECT_FALSE(pixbase::ReadLayerView().videoShown);
}

// SetScreen only asks for the repaint. It is the paint of the skin page that has to close the OSD
// left by the message, take the video window away and bring the preview to PREVIEW_STOP.
TEST_F(MediaScreenTest, TheSkinPageDrawsOnTheMainScreenWithTheOsdClosed) {
  ShowMediaVideo({{0x55, 3}});
  movix::SetScreen(movix::SCREEN_SKIN_PAGE, 0);
  movix::PaintCurrentScreen();
  EXPECT_EQ(S().OsdWindowReady, 0u);
  EXPECT_FALSE(pixbase::ReadLayerView().osdShown);
  EXPECT_FALSE(pixbase::ReadLayerView().videoShown);
  EXPECT_EQ(S().PreviewState, movix::PREVIEW_STOP);
  EXPECT_EQ(Shown(FREE_X, FREE_Y), MAIN_COLOUR) << "the skin has no page images: the drawing buffer shows";
}

TEST_F(MediaScreenTest, ColourThemeSevenPaintsWithThemeZero) {
  SetTheme(7);
  ShowMediaVideo({{0x2A, 0x80}, {0x55, 3}});
  EXPECT_EQ(S().OsdDarkIndex, movix::OSD_THEME_ENTRIES[0].DarkIndex);
  EXPECT_EQ(S().OsdThemeIndex, movix::OSD_THEME_ENTRIES[0].ThemeIndex);
  EXPECT_EQ(Shown(ICON_BLOCKED.x + 2, ICON_BLOCKED.y + ICON_BLOCKED.h - 2), Colour(ATLAS_BLOCKED, 0));
}

TEST_F(MediaScreenTest, WhileFrozenNothingIsPaintedAndTheRepaintStaysDue) {
  ShowMediaVideo();
  S().Frozen = 1;
  Frame(0xE0, {{0x16, 1}});
  // The number is read after the frame has been handled, so a difference could come only from the
  // paint call.
  const std::uint32_t frame = pixbase::ScreenFrameNumber();
  movix::PaintCurrentScreen();
  EXPECT_EQ(pixbase::ScreenFrameNumber(), frame);
  EXPECT_EQ(S().NeedRedraw, 1u);
  S().Frozen = 0;
  movix::PaintCurrentScreen();
  EXPECT_EQ(S().NeedRedraw, 0u);
  EXPECT_EQ(ShownIn(ICON_NOTICE), Colour(80));
}

// SetScreen has set NeedRedraw, and a frame that brings nothing new must not clear it, or the bar
// would never be painted.
TEST_F(MediaScreenTest, AnUnchangedFrameBeforeThePaintLeavesTheBarATapAskedFor) {
  ShowMediaVideo();
  movix::SetScreen(movix::SCREEN_DISC_BAR, 0);  // a tap on the video asks for the bar
  Frame(0xE0);                                  // the board's next frame, the same as before, comes first
  EXPECT_EQ(S().NeedRedraw, 1u);
  movix::PaintCurrentScreen();
  EXPECT_EQ(S().NeedRedraw, 0u);
  EXPECT_EQ(S().BarShown, 1u) << "the bar is painted";
}

TEST_F(MediaScreenTest, APaintDueWhileAnotherProgramIsRegisteredIsKeptForLater) {
  ShowMediaVideo();
  // Only the ModeCode in the notice changes; its program byte still names Movix. So the paint must
  // be held back on account of the ModeCode.
  Register(0x20);  // Tuner in front
  Frame(0xE0, {{0x16, 1}});
  movix::PaintCurrentScreen();
  EXPECT_EQ(S().NeedRedraw, 1u);
  EXPECT_EQ(ShownIn(ICON_NOTICE), VIDEO_COLOUR);
  Register(0xE0);
  movix::PaintCurrentScreen();
  EXPECT_EQ(S().NeedRedraw, 0u);
  EXPECT_EQ(ShownIn(ICON_NOTICE), Colour(80));
}

TEST(MessageLineTest, TheLineOfEachMessageKind) {
  using movix::StatusBlock;
  struct Case {
    const char* what;
    std::vector<std::pair<std::size_t, std::uint8_t>> bytes;
    bool shown;
    std::u16string line;  // with no skin loaded every skin text is empty
  };
  // In kind 2, byte 0x5E comes before the slash and 0x5D after it: 3 and 12 give 3/12. With byte
  // 0x41 at 3, the labels chosen by 0x69 and 0x6A follow, and an unknown label leaves only the
  // spaces around it.
  const Case cases[] = {
      {"kind 0: none", {{0x55, 0}}, false, u""},
      {"kind 9: none", {{0x55, 9}}, false, u""},
      {"kind 14: none", {{0x55, 14}}, false, u""},
      {"kind 5", {{0x55, 5}}, true, u"    Initial...     "},
      {"kind 13 on", {{0x55, 13}, {0x48, 2}}, true, u"PBC ON"},
      {"kind 13 off", {{0x55, 13}}, true, u"PBC OFF"},
      {"kind 6 X 20", {{0x55, 6}, {0x52, 4}}, true, u" X 20"},
      {"kind 6 other", {{0x55, 6}, {0x52, 5}}, true, u""},
      {"kind 7 X 8", {{0x55, 7}, {0x52, 18}}, true, u" X 8"},
      {"kind 11 X 1/4", {{0x55, 11}, {0x58, 5}}, true, u" X 1/4"},
      {"kind 2 other content", {{0x55, 2}, {0x41, 1}, {0x5E, 3}, {0x5D, 12}}, true, u" 3/12"},
      {"kind 2 DVD", {{0x55, 2}, {0x41, 3}, {0x5E, 1}, {0x5D, 2}, {0x69, 6}, {0x6A, 5}}, true,
       u" 1/2 DTS 5.1CH "},
      {"kind 2 DVD unknown labels", {{0x55, 2}, {0x41, 3}, {0x5E, 1}, {0x5D, 2}, {0x69, 9}, {0x6A, 9}}, true,
       u" 1/2   "},
  };
  // This test has no fixture, so state left by an earlier test in the same process has to be
  // cleared here.
  movix::ResetMovixState();
  for (const Case& c : cases) {
    StatusBlock media;
    for (const auto& [n, v] : c.bytes) media[n] = v;
    // It starts as false, so a true must come from the call. Shown and empty are separate results:
    // kind 6 with 0x52 at 5 is shown with an empty line.
    bool shown = false;
    EXPECT_EQ(movix::BuildMessageLine(media, &shown), c.line) << c.what;
    EXPECT_EQ(shown, c.shown) << c.what;
  }
}

}  // namespace
