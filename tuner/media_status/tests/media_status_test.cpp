// The media status screen: the texts of a code and their re-making on a change, the picture, the
// control bar in its forms, the language lines, the code page of an English unit, and the bytes of
// every action.
#include "platform/pixbase/code_page.h"
#include "tuner/media_status/media_status_screen.h"
#include "tuner/media_status/media_status_texts.h"
#include "tuner/now_playing/now_playing_state.h"
#include "tuner/pen_state.h"
#include "tuner/tests/media_board_fixture.h"

namespace tuner_testing {
namespace {

using namespace tuner;

// The defaults make a plain frame, so a test names only the fields it is about.
struct StatusFrame {
  std::uint8_t code = 4, source = 2, kind = 0, indicator = 0, codePage = 0;
};
FrameBytes StatusBytes(const StatusFrame& f) {
  // Pairs of byte position and value. Five follow the struct; those at 9, 7 and 8 are the same in
  // each frame, so two frames differ only in what a test names.
  return {{9, 0x10}, {11, f.indicator}, {25, f.source}, {31, f.codePage}, {36, f.kind}, {64, f.code}, {7, 0x4C}, {8, 0}};
}

class MediaStatusTest : public MediaBoardTest {
 protected:
  void SetUp() override {
    MediaBoardTest::SetUp();
    // Stops the set-up if the start helper fails fatally, so that no test goes on with a
    // half-started board.
    ASSERT_NO_FATAL_FAILURE(StartWithBoard(devices::media::State{}, 0x12, SCREEN_MEDIA_STATUS));
  }
  void Frame(const StatusFrame& f) { SendTunerFrame(0x12, StatusBytes(f)); }
  // Zeroing PaintedScreen forces the first-paint branch, and clearing the record just before the
  // paint leaves only that paint's work in it. A first paint draws neither the picture nor the top
  // buttons' pressed look, so tests of the picture call Paint once more.
  void Enter(const StatusFrame& f) {
    Frame(f);
    Screens().PaintedScreen = 0;
    Record().Clear();
    Paint();
  }
  static void Paint() { DrawMediaStatus(); }
  // Makes the same replacements as the screen's title code, so the expected text comes straight
  // from the language entry.
  static std::u16string Title(std::size_t entry) {
    std::u16string text = Entry(entry);
    for (char16_t& c : text) {
      if (c == u'|' || c == u'_') c = u' ';
    }
    return text;
  }
  static const SkinFlash& Flash(int i) { return SkinSectionOf(2).Flashes[static_cast<std::size_t>(i)]; }
  static const SkinFlag& Flag(int i) { return SkinSectionOf(2).Flags[static_cast<std::size_t>(i)]; }
  // An x of -1 stands for an image that was not drawn.
  static bool Drawn(const char16_t* name) { return LastDrawn(name).first != -1; }
  // Returns only the commands this tap added, so an empty list means that it sent nothing.
  std::vector<Bytes> TapAt(int x, int y) {
    const std::size_t from = Commands().size();
    Tap(x, y);
    return CommandsSince(from);
  }
};

TEST_F(MediaStatusTest, ALoadingCodeNamesItsSourceOverTheAnimation) {
  Enter({.code = 3, .source = 3});
  EXPECT_EQ(Record().TextOf(MS_SLOT_TITLE), Title(8));
  EXPECT_EQ(Record().TextOf(MS_SLOT_MESSAGE), Entry(17));
  Paint();
  // The first paint left the frame at 0 and the second stepped it to 1, which is image 1 of flash
  // 5.
  EXPECT_TRUE(Drawn(Flash(5).Name[1])) << "the animation's second frame";
  EXPECT_FALSE(Drawn(Flash(9).Name[0]));
}

TEST_F(MediaStatusTest, ANewCodeMakesOnlyTheTitleAndTheMessageAgain) {
  Enter({.code = 6});
  Paint();
  // The counts are taken after a later paint, so the work of entering the screen is already in
  // them.
  const int clock = Record().RendersOf(MS_SLOT_CLOCK), title = Record().RendersOf(MS_SLOT_TITLE),
            message = Record().RendersOf(MS_SLOT_MESSAGE);
  // Codes 6 and 7 both take title and message from the same branch, so exactly one more render of
  // each is due, and none of the clock.
  Frame({.code = 7});
  Paint();
  EXPECT_EQ(Record().RendersOf(MS_SLOT_CLOCK), clock);
  EXPECT_EQ(Record().RendersOf(MS_SLOT_TITLE), title + 1);
  EXPECT_EQ(Record().RendersOf(MS_SLOT_MESSAGE), message + 1);
  Paint();
  EXPECT_EQ(Record().RendersOf(MS_SLOT_MESSAGE), message + 1) << "nothing again without a change";
  EXPECT_TRUE(Drawn(Flash(9).Name[0])) << "the fixed picture";
}

TEST_F(MediaStatusTest, ASourceWithoutABarDrawsNoneAndItsAreasTakeNoPress) {
  Enter({.code = 20, .source = 5});
  Paint();
  EXPECT_FALSE(Drawn(SkinSectionOf(2).Icons[1].Name));
  // The point lies inside the first wide area, 0 to 200 by 404 to 476, so it is the source that
  // refuses the press.
  EXPECT_EQ(TapAt(100, 440), std::vector<Bytes>{});
  // Entered again with another code because code 20 leaves this flag out. One paint is enough, as
  // the static layer is part of the first.
  Enter({.code = 4, .source = 5});
  EXPECT_TRUE(Drawn(SkinSectionOf(1).Flags[1].Name0));
}

TEST_F(MediaStatusTest, KindFiveShowsAndTakesOnlyTheFirstBarButton) {
  Enter({.code = 20, .source = 1, .kind = 5});
  Paint();
  // 64 is the fixed x of the first button when no iPod is controlled.
  EXPECT_EQ(LastDrawn(Flash(8).Name[0]).first, 64);
  EXPECT_FALSE(Drawn(Flag(11).Name0));
  // x 300 falls in the second area, 200 to 400, which kind 5 takes out of the press test; the next
  // tap shows that the first still works.
  EXPECT_EQ(TapAt(300, 440), std::vector<Bytes>{});
  EXPECT_EQ(TapAt(100, 440), (std::vector<Bytes>{{0x08, 0x01}}));
}

TEST_F(MediaStatusTest, TheBarsLinesFollowTheLanguage) {
  Started().ConfigCopy.LanguageIndex = 11;
  Enter({.code = 20});
  EXPECT_EQ(Record().TextOf(MS_SLOT_LINE_3), Entry(132));
  EXPECT_EQ(Record().TextOf(MS_SLOT_LINE_4), Entry(133));
  // Language 11 renders the second line at 100 percent, so this width is the base for the narrow
  // one below.
  const std::int32_t fullWidth = Record().FontWidthOf(MS_SLOT_LINE_2);

  Started().ConfigCopy.LanguageIndex = 9;
  Enter({.code = 20});
  EXPECT_EQ(Record().TextOf(MS_SLOT_LINE_2), Entry(109));
  // Entering again released every texture, so the third line of language 11 must be gone.
  EXPECT_EQ(Record().TextOf(MS_SLOT_LINE_3), u"<none>");
  EXPECT_EQ(Record().FontWidthOf(MS_SLOT_LINE_2), fullWidth * 85 / 100);
}

TEST_F(MediaStatusTest, AnEnglishUnitTakesTheCodePageOfTheFrames) {
  // One byte that tells the code pages apart: U+0410 in the Cyrillic page, U+00C0 in 1252.
  const char alpha[] = "\xC0";
  for (const auto& [language, expected] : {std::pair{0u, u'\u0410'}, std::pair{2u, u'\u00C0'}}) {
    Frame({.codePage = 3});
    // Each round starts from 1252; without this the page set for language 0 would still hold in
    // the round for language 2, which must leave it alone.
    CodePageSetting(1252);
    Started().ConfigCopy.LanguageIndex = language;
    // The code page is set only in a first paint, so each round has to force one.
    Screens().PaintedScreen = 0;
    Paint();
    char16_t out[4] = {};
    MByteToWChar(alpha, out, 1);
    EXPECT_EQ(out[0], expected) << "language " << language;
  }
  // The setting outlives the test, so it is put back for those that follow.
  CodePageSetting(1252);
}

TEST_F(MediaStatusTest, EveryActionSendsItsBytes) {
  Enter({.code = 20, .source = 1});
  // The x is the middle of the skin's own rectangle, so the tap follows the skin; the bar taps
  // below hit the middles of the four 200 pixel areas.
  const auto [x1, y1] = std::pair{(ButtonRectsOf(2)[0].left + ButtonRectsOf(2)[0].right) / 2, 40};
  EXPECT_EQ(TapAt(x1, y1), (std::vector<Bytes>{{0x08, 0x02}}));
  EXPECT_EQ(TapAt(100, 440), (std::vector<Bytes>{{0x08, 0x01}}));
  EXPECT_EQ(TapAt(300, 440), (std::vector<Bytes>{{0x40, 0x02}}));
  EXPECT_EQ(NowPlaying().SlideAway, 1u);
  // The slide is checked right after each skip, because the next one overwrites the offset: 200
  // here, -200 after the last bar tap.
  EXPECT_EQ(NowPlaying().SlideOffset, 200);
  EXPECT_EQ(TapAt(500, 440), (std::vector<Bytes>{{0x40, 0x03}}));
  EXPECT_EQ(TapAt(700, 440), (std::vector<Bytes>{{0x40, 0x01}}));
  EXPECT_EQ(NowPlaying().SlideOffset, -200);
  const ButtonRect& home = ButtonRectsOf(1)[28];
  EXPECT_EQ(TapAt((home.left + home.right) / 2, (home.top + home.bottom) / 2), (std::vector<Bytes>{{0x08, 0x17}}));

  // Id 2 takes a press where the source has no bar, and its release does nothing.
  Enter({.code = 4, .source = 5});
  const ButtonRect& second = ButtonRectsOf(2)[1];
  // Press and release are sent apart so that the pressed id can be read between them.
  PenAt(win::WM_LBUTTONDOWN, (second.left + second.right) / 2, 40);
  EXPECT_EQ(Pen().PressedButton, 2u);
  const std::size_t from = Commands().size();
  PenAt(win::WM_LBUTTONUP, (second.left + second.right) / 2, 40);
  EXPECT_EQ(CommandsSince(from), std::vector<Bytes>{});
}

TEST_F(MediaStatusTest, AControlledIpodsFirstBarButtonTakesItsControlBack) {
  devices::media::State state;
  // Control needs all three together: this library value, source 3 and indicator bit 0. The board
  // gets its state before the frame is painted.
  state.ipod.controlStatus = 1;
  Board(state);
  Enter({.code = 20, .source = 3, .indicator = 0x01});
  Paint();
  // Image 2 is the unpressed look for a controlled iPod, at the skin's x and not at 64.
  EXPECT_EQ(LastDrawn(Flash(8).Name[2]).first, SkinSectionOf(2).Buttons1[15].x);
  // x 240 is in the first iPod area, 206 to 278, but in the second wide one, so the bytes also
  // show which layout won.
  EXPECT_EQ(TapAt(240, 440), (std::vector<Bytes>{{0x40, 0x27}}));
}

}  // namespace
}  // namespace tuner_testing
