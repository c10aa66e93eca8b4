// The now-playing screen's renderer: the slide and the knob's sweep, the cover and its fallback,
// the seek bar's fill and knob, the preview's time, the popups and the slide at a track's end;
// and the arithmetic of the cover's copy.
#include "framework/theme_colours.h"
#include "tuner/now_playing/now_playing_motion.h"
#include "tuner/now_playing/tests/now_playing_fixture.h"

namespace tuner_testing {
namespace {

using namespace tuner;
using devices::media::State;

// Pins the order of the two motions: the knob's sweep waits at SWEEP_START while the content
// slides and takes its first step of 138 in the paint after the content has come to rest.
TEST_F(NowPlayingTest, TheContentSlidesInAndTheKnobSweepsFromTheBarsEnd) {
  Enter(Playing{}.At(0, 1, 30).Of(0, 3, 0));
  std::vector<std::int32_t> offsets = {NowPlaying().SlideOffset};
  // The limit of 20 ends the loop if the slide never reaches 0.
  while (NowPlaying().SlideOffset != 0 && offsets.size() < 20) {
    Paint();
    offsets.push_back(NowPlaying().SlideOffset);
  }
  EXPECT_EQ(std::vector<std::int32_t>(offsets.begin(), offsets.begin() + 4), (std::vector<std::int32_t>{555, 384, 264, 180}));
  EXPECT_EQ(NowPlaying().SeekGrowPending, 1u);
  EXPECT_EQ(NowPlaying().SeekBarDelta, SWEEP_START);
  Paint();
  EXPECT_EQ(NowPlaying().SeekBarDelta, SWEEP_START - 138);
  for (int i = 0; i < 20 && NowPlaying().SeekGrowPending; ++i) Paint();
  EXPECT_EQ(NowPlaying().SeekBarDelta, 226);  // 90 s of 180 s: 226.5 pixels
  Paint();
  EXPECT_EQ(LastDrawn(FieldText(Icon(9).Name)).first, Icon(9).x + 226);
}

// Samples both ends of the fill, near the bar's left end and in the last column before the knob.
// The theme is set before the screen is entered so that its first paint already uses it.
TEST_F(NowPlayingTest, ThemeThreeFillsTheBarUpToTheKnob) {
  Started().ConfigCopy.ColourIndex = 3;
  EnterAtRest(Playing{}.At(0, 1, 30).Of(0, 3, 0));
  const int knob = Icon(9).x + 226, y = Icon(7).y + 5;
  pixbase::ScreenLock lock;
  const std::uint16_t* pixels = pixbase::ScreenPixels();
  EXPECT_EQ(pixels[y * 800 + Icon(7).x + 7], 0x045F);
  EXPECT_EQ(pixels[y * 800 + knob - 1], 0x045F);
}

// 293 is the largest size allowed in each direction, so one case breaks the width alone and
// another the height alone.
TEST_F(NowPlayingTest, ACoverShowsUpTo293PixelsAndOtherwiseTheFallback) {
  struct Case {
    std::uint32_t w, h;
    bool pixels, shown;
  };
  for (const Case c : {Case{293, 293, true, true}, Case{294, 100, true, false}, Case{100, 294, true, false}}) {
    State state = UsbState();
    state.status |= devices::media::kStatusCoverReady;
    state.cover = {c.w, c.h, std::vector<std::uint16_t>(c.pixels ? c.w * c.h : 0, 0x07E0)};
    Board(state);
    EnterAtRest(Playing{});
    // Clears the drawings recorded on the way to rest, so that a fallback found below comes from
    // the next paint; -1 means it was not drawn.
    Record().Clear();
    Paint();
    EXPECT_EQ(LastDrawn(FieldText(Icon(8).Name)).first != -1, !c.shown) << c.w << " x " << c.h;
    pixbase::ScreenLock lock;
    EXPECT_EQ(pixbase::ScreenPixels()[(Icon(8).y + 50) * 800 + Icon(8).x + 50] == 0x07E0, c.shown);
  }
  // A disc without a cover shows the other fallback.
  Enter(Playing{.device = 1, .kind = 1});
  Paint();
  EXPECT_NE(LastDrawn(FieldText(Icon(13).Name)).first, -1);
}

struct CoverCase {
  const char* what;
  int w, h, x, y;
  int firstScreenColumn, firstSourceColumn, columns, rows;
};

// Each case gives the part that survives the clipping. For "left", 50 of 200 columns lie off the
// screen, so source columns 50 to 199 land on 0 to 149; for "bottom", 480 - 430 leaves 50 rows.
TEST(CoverCopyTest, ACoverIsClippedAtEveryEdgeAndAnOddWidthDropsItsLastColumn) {
  const std::vector<CoverCase> cases = {
      {"left", 200, 10, -50, 0, 0, 50, 150, 10},
      {"right", 200, 10, 700, 0, 700, 0, 100, 10},
      {"bottom", 20, 100, 10, 430, 10, 0, 20, 50},
      {"odd width", 201, 10, 0, 0, 0, 0, 200, 10},
      {"wholly off", 20, 20, 800, 0, 0, 0, 0, 0},
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint16_t> screen(800 * 480, 0);
    std::vector<std::uint16_t> cover(static_cast<std::size_t>(c.w * c.h));
    for (int row = 0; row < c.h; ++row) {
      // Each pixel encodes its source column and row. The 1 keeps it apart from the empty screen's
      // 0, and the row modulo 8 keeps it within 16 bits.
      for (int col = 0; col < c.w; ++col) cover[static_cast<std::size_t>(row * c.w + col)] = static_cast<std::uint16_t>(1 + col + 1000 * (row % 8));
    }
    EXPECT_EQ(CopyCover(screen.data(), 800, 480, cover.data(), c.w, c.h, c.x, c.y), c.rows);
    if (c.rows == 0) continue;
    // Checks the last copied row, where a wrong stride in source or screen would have added up.
    const int top = std::max(c.y, 0), lastRow = top + c.rows - 1, sourceRow = lastRow - c.y;
    const std::uint16_t* row = &screen[static_cast<std::size_t>(lastRow * 800)];
    EXPECT_EQ(row[c.firstScreenColumn], 1 + c.firstSourceColumn + 1000 * (sourceRow % 8)) << "stride and first column";
    EXPECT_EQ(row[c.firstScreenColumn + c.columns - 1], c.firstSourceColumn + c.columns + 1000 * (sourceRow % 8));
    // The column after the copy must be untouched; for the odd width this is column 200, the
    // dropped one. At the right edge the next index would already belong to the following row.
    if (c.firstScreenColumn + c.columns < 800) {
      EXPECT_EQ(row[c.firstScreenColumn + c.columns], 0);
    }
  }
}

// The time is total * offset / 453, rounded down: 180 * 226 / 453 is 89.8, shown as 1:29. The
// command's last three bytes are hours, minutes and seconds, so 3723 s gives 0, 30, 57 at 226 and
// 1, 2, 3 at the bar's end.
TEST(SeekTextTest, ThePreviewAndTheSeekCommandTakeTheTimeAtTheKnob) {
  EXPECT_EQ(SeekPreviewText(4000, 453), u"01:06:40");
  EXPECT_EQ(SeekPreviewText(180, 226), u"01 : 29");
  EXPECT_EQ(SeekCommand(3723, 226), (std::array<std::uint8_t, 6>{0x40, 0x1F, 0x00, 0x00, 0x1E, 0x39}));
  EXPECT_EQ(SeekCommand(3723, 0), (std::array<std::uint8_t, 6>{0x40, 0x1F, 0x00, 0x00, 0x00, 0x00}));
  EXPECT_EQ(SeekCommand(3723, 453), (std::array<std::uint8_t, 6>{0x40, 0x1F, 0x00, 0x01, 0x02, 0x03}));
}

TEST_F(NowPlayingTest, BlackAndWaitPopupsTogetherShowOnlyTheBlackOne) {
  EnterAtRest(Playing{.flags = 0x30});
  Record().Clear();
  Paint();
  EXPECT_NE(LastDrawn(FieldText(SkinSectionOf(2).Flashes[9].Name[0])).first, -1);
  EXPECT_EQ(LastDrawn(FieldText(Icon(10).Name)).first, -1) << "no wait box";
  pixbase::ScreenLock lock;
  // A pixel near the bottom right corner is black too, not just the popup's picture.
  EXPECT_EQ(pixbase::ScreenPixels()[470 * 800 + 790], 0);
}

// The end is noticed while the time stands at the total, and the slide starts once the next track
// plays.
TEST_F(NowPlayingTest, ATrackEndStartsTheLeavingSlideFromMinus200) {
  EnterAtRest(Playing{}.At(0, 3, 0).Of(0, 3, 0));
  Paint();
  EXPECT_EQ(NowPlaying().TrackEndSeen, 1u);
  Play(Playing{.number = 2}.At(0, 0, 0).Of(0, 3, 0));
  Paint();
  EXPECT_EQ(NowPlaying().SlideAway, 1u);
  // Already beyond -200, because the paint that starts the slide also moves it.
  EXPECT_LT(NowPlaying().SlideOffset, -200) << "leaves to the left";
  for (int i = 0; i < 20 && NowPlaying().SlideAway; ++i) Paint();
  EXPECT_GT(NowPlaying().SlideOffset, 0) << "and comes back from the right";
}

}  // namespace
}  // namespace tuner_testing
