// The phonebook page on the sample skin: its rows cut and scrolled, the letter search sent after the
// pause, the list dragged to the next or previous page and its slide, the busy total, the notices
// and the letter keys of the languages.
#include "bluetooth/tests/touch_fixture.h"

namespace bluetooth::testing {
namespace {

// Each test writes the phonebook's raw bytes and the page flags straight into the shared state
// behind Bt(), paints, and then looks at the texts, draws and module lines of that paint. State
// lasts from one paint to the next within a test, so tests that loop over cases put back whatever
// the last case changed.
class PhonebookPageTest : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    Bt().Status.McuBytes[19] = 0xFF;
    Bt().Status.HfState = 1;
    Bt().Phonebook.PhonebookState = PhonebookPagesReady;
  }
  // A first paint and the later frame the test looks at.
  void PaintPage() {
    PaintFirst();
    Bt().PhonePage = PhonebookPage;
    Paint();
  }
  // Stores the text as the low byte, then the high byte of each UTF-16 unit, so "Anna" begins 41
  // 00 6E 00. The field is cleared first, or a shorter name such as "Ben" would keep the tail of
  // the one before it. A unit that would not fit whole is dropped.
  static void SetRow(std::size_t i, std::u16string_view text) {
    std::uint8_t* row = Bt().Phonebook.PbShownText[i];
    std::memset(row, 0, PB_FIELD_BYTES);
    for (std::size_t k = 0; k < text.size() && 2 * k + 1 < PB_FIELD_BYTES; ++k) {
      row[2 * k] = static_cast<std::uint8_t>(text[k] & 0xFF);
      row[2 * k + 1] = static_cast<std::uint8_t>(text[k] >> 8);
    }
  }
  // A drag of the list by `dy` from (500, 300), taken on one frame with the pen down.
  void Drag(std::int32_t dy) {
    PageState& p = Bt().Pages;
    p.PenDownPoint = {500, 300};
    p.PenPoint = {500, 300 + dy};
    p.PhonebookDragArmed = 1;
    // The pen is down for this one paint only, so whatever the caller paints next already sees it
    // lifted.
    Bt().PenIsDown = 1;
    Paint();
    Bt().PenIsDown = 0;
  }
  static void SetUtf16Key(std::u16string_view key) {
    PageState& p = Bt().Pages;
    std::memset(p.SearchKeyWide, 0, sizeof p.SearchKeyWide);
    for (std::size_t k = 0; k < key.size() && 2 * k + 1 < sizeof p.SearchKeyWide; ++k) {
      p.SearchKeyWide[2 * k] = static_cast<std::uint8_t>(key[k] & 0xFF);
      p.SearchKeyWide[2 * k + 1] = static_cast<std::uint8_t>(key[k] >> 8);
    }
    // The length counts bytes, not letters: one letter gives 2.
    p.SearchKeyWideLength = static_cast<std::uint8_t>(2 * key.size());
  }
  // The index counts from 1, so with 4 pages index 4 is the last and index 1 has no page before
  // it.
  void PagedAt(std::uint8_t index, std::uint8_t pages) {
    Bt().Phonebook.PhonebookPageIndex = index;
    Bt().Phonebook.PhonebookPages = pages;
  }
};

TEST_F(PhonebookPageTest, ALongRowIsCutWithDotsUnlessSelectedWhereItScrolls) {
  SetRow(0, u"ABCDEFGHIJKLMNO");
  SetRow(1, u"abcdefghijklmno");
  SetRow(2, u"Anna");
  PaintPage();
  // Entry 16 is the first row, whose text lies in slot 17; the second and third rows use slots 18
  // and 19. The 15 small letters are cut to 13, a to m, and the dots are a separate draw from slot
  // 22.
  Bt().Pages.SelectedEntry = 16;
  Paint();
  EXPECT_EQ(TextOf(18), u"abcdefghijklm");
  EXPECT_EQ(TextOf(17), u"ABCDEFGHIJKLMNO") << "the selected row whole";
  EXPECT_EQ(TextOf(19), u"Anna");
  EXPECT_EQ(TextOf(22), u"...");
  const SkinIcon& first = Skin().S3Buttons1[16];
  const std::vector<ScreenDraw> dots = SlotDraws(22);
  ASSERT_EQ(dots.size(), 1u) << "only the long row that is not selected";
  // The second row begins where the first row's icon ends. Row text sits 7 pixels below its row's
  // top, and the dots 5 pixels lower still.
  EXPECT_EQ(dots[0].rect.top, first.y + first.height + 7 + 5);
  // The selected row: 12 frames at its start, then one character every 6 frames.
  std::vector<std::u16string> shown;
  // The paint above was frame 1 of the selection, so shown[i] holds frame i + 2: shown[10] is
  // frame 12 and shown[16] is frame 18.
  for (int frame = 2; frame <= 24; ++frame) {
    // Cleared before every paint, so that the check after the loop proves the last paint raised it
    // itself.
    Bt().RedrawFlag = 0;
    Paint();
    shown.push_back(TextOf(17));
  }
  EXPECT_EQ(shown[9], u"ABCDEFGHIJKLMNO") << "frame 11";
  EXPECT_EQ(shown[10], u"BCDEFGHIJKLMNO") << "frame 12";
  EXPECT_EQ(shown[15], u"BCDEFGHIJKLMNO");
  EXPECT_EQ(shown[16], u"CDEFGHIJKLMNO") << "six frames later";
  EXPECT_EQ(Bt().RedrawFlag, 1u) << "a scrolling row asks for the next frame";
}

TEST_F(PhonebookPageTest, AConvertedSearchRowShowsTwoSpacesAndFifteenCharacters) {
  // These rows hold one byte a letter instead of UTF-16 pairs. Of the 20 letters the row keeps A
  // to O, behind two spaces.
  std::memcpy(Bt().Phonebook.PbShownText[0], "ABCDEFGHIJKLMNOPQRST", 20);
  Bt().Phonebook.PbSearchRows = 1;
  PaintPage();
  EXPECT_EQ(TextOf(17), u"  ABCDEFGHIJKLMNO");
}

TEST_F(PhonebookPageTest, RowsAreBuiltOnTwoFramesAndAChangedRowIsRenderedAgain) {
  SetRow(0, u"Anna");
  PaintPage();
  Paint();
  EXPECT_EQ(Bt().Pages.RowTexturesBuilt, 1u);
  Paint();
  EXPECT_FALSE(RenderedInto(17)) << "built rows are not rendered again";
  SetRow(0, u"Ben");
  // A changed name needs two paints before it is checked, just as the first build did.
  Paint();
  Paint();
  EXPECT_EQ(TextOf(17), u"Ben");
}

TEST_F(PhonebookPageTest, TwoLettersAreSearchedOnce25SecondsAfterTheLastTap) {
  const struct {
    int language;
    std::vector<std::uint8_t> key;
    std::string line;
  } cases[] = {
      {0, {'a', 'b'}, "bfab"},
      {5, {0x30, 0x04, 0x31, 0x04}, std::string("bF\x30\x04\x31\x04", 6)},
  };
  for (const auto& c : cases) {
    UseLanguage(c.language);
    PaintPage();
    // Called only to throw away what the first paints sent, so that the later calls return this
    // case's traffic alone.
    NewLines();
    NewCommands();
    PageState& p = Bt().Pages;
    if (c.language == 0) {
      std::memcpy(p.SearchKey, c.key.data(), c.key.size());
      p.SearchKeyLength = static_cast<std::uint8_t>(c.key.size());
    } else {
      std::memcpy(p.SearchKeyWide, c.key.data(), c.key.size());
      p.SearchKeyWideLength = static_cast<std::uint8_t>(c.key.size());
    }
    p.LastLetterKey = 1;
    p.LastLetterTick = kernel::TickCount();
    // At exactly 2500 ms nothing goes out yet; the search is sent once the pause is longer, here
    // at 2600 ms.
    kernel::AdvanceClock(2500);
    Paint();
    EXPECT_TRUE(NewLines().empty()) << "not before 2.5 s";
    kernel::AdvanceClock(100);
    Paint();
    // The second paint shows that the request is not repeated: one command and one line are still
    // all there is.
    Paint();
    EXPECT_EQ(NewCommands(), std::vector<Bytes>{ACK}) << c.language;
    EXPECT_EQ(NewLines(), std::vector<std::string>{c.line}) << c.language;
    EXPECT_EQ(p.LastLetterKey, 0u);
    std::memset(p.SearchKey, 0, sizeof p.SearchKey);
    std::memset(p.SearchKeyWide, 0, sizeof p.SearchKeyWide);
    p.SearchKeyLength = p.SearchKeyWideLength = 0;
  }
}

TEST_F(PhonebookPageTest, ADragBeyond55PixelsAsksForAnotherPageAndTheListSlidesOutAndBackToRest) {
  const struct {
    std::uint32_t source;
    std::int32_t dy;
    std::string line;
    std::uint32_t scroll;
    std::int32_t farSide;  // where the list jumps once the old rows have left
  } cases[] = {{0, -60, "br015", 2, 480}, {1, -60, "br115", 2, 480}, {0, 60, "br005", 1, -480}, {1, 60, "br105", 1, -480}};
  for (const auto& c : cases) {
    SetRow(0, u"Anna");
    // Page 2 of 4 has a neighbour on both sides, so either direction can ask for a page. In the
    // expected lines the digit after "br" is the source, and the next one is 1 for a drag up and 0
    // for a drag down.
    PagedAt(2, 4);
    Bt().Phonebook.PhonebookSource = c.source;
    PaintPage();
    NewLines();
    NewCommands();
    Drag(c.dy);
    EXPECT_EQ(NewCommands(), std::vector<Bytes>{ACK}) << c.line;
    EXPECT_EQ(NewLines(), std::vector<std::string>{c.line});
    EXPECT_EQ(Bt().Pages.PhonebookScrollState, c.scroll) << c.line;
    EXPECT_EQ(Bt().Pages.ListScrollOffset, c.dy) << "the list follows the pen";
    // Out of the screen, in from the far side, at rest.
    bool left = false, cameBack = false;
    // The limit of 40 frames ends the loop even if the list never comes to rest; the checks below
    // then fail instead of the test hanging.
    for (int frame = 0; frame < 40 && Bt().Pages.ListScrollOffset != 0; ++frame) {
      Bt().RedrawFlag = 0;
      Paint();
      const std::int32_t o = Bt().Pages.ListScrollOffset;
      if (o == c.farSide) left = true;
      // A positive product means the offset is on the far side's half. After a drag up the rows
      // leave with negative offsets, jump to 480 and come in through smaller positive ones, so 200
      // * 480 counts as coming back while -200 * 480 does not.
      if (left && o != c.farSide && o * c.farSide > 0) cameBack = true;
      if (o != 0) {
        EXPECT_EQ(Bt().RedrawFlag, 1u) << "the next frame comes while the list moves";
      }
    }
    EXPECT_TRUE(left && cameBack) << c.line;
    EXPECT_EQ(Bt().Pages.ListScrollOffset, 0) << c.line;
    EXPECT_EQ(Bt().Pages.PhonebookScrollState, 0u) << c.line;
  }
}

// The drag has to be longer than 55 pixels: at 55 nothing at all is sent. A longer drag at either
// end of the list still gives the ACK command, but no page request and no slide.
TEST_F(PhonebookPageTest, ADragUpOnTheLastPageOrOfAt55PixelsAsksForNothing) {
  const struct {
    std::uint8_t index;
    std::int32_t dy;
    std::vector<Bytes> commands;
  } cases[] = {{4, -60, {ACK}}, {2, -55, {}}, {1, 60, {ACK}}};
  for (const auto& c : cases) {
    SetRow(0, u"Anna");
    PagedAt(c.index, 4);
    PaintPage();
    NewLines();
    NewCommands();
    Drag(c.dy);
    EXPECT_EQ(NewCommands(), c.commands) << c.dy;
    EXPECT_TRUE(NewLines().empty()) << c.dy;
    EXPECT_EQ(Bt().Pages.ListScrollOffset, 0) << "the list stays";
    EXPECT_EQ(Bt().Pages.PhonebookScrollState, 0u);
  }
}

TEST_F(PhonebookPageTest, AnOffsetOf50LeftByTheOpeningSettlesTo10AndThen0) {
  SetRow(0, u"Anna");
  PaintPage();
  Bt().Pages.ListScrollOffset = 50;
  Paint();
  EXPECT_EQ(Bt().Pages.ListScrollOffset, 10);
  // The row is drawn with the offset already reduced to 10 in this same frame, plus the 7 pixels
  // above its text.
  EXPECT_EQ(SlotDraws(17).at(0).rect.top, Skin().S3Buttons1[16].y + 10 + 7);
  Paint();
  EXPECT_EQ(Bt().Pages.ListScrollOffset, 0);
}

TEST_F(PhonebookPageTest, TheBusyNoticeRendersTheTotalOnEveryFrame) {
  PhonebookBuffers& pb = Bt().Phonebook;
  pb.PhonebookState = PhonebookBusy;
  // The total is two bytes, high byte first: 0x01 * 256 + 0x2C = 300, and 0x2D makes it 301.
  pb.PhonebookTotal[0] = 0x01;
  pb.PhonebookTotal[1] = 0x2C;
  PaintPage();
  EXPECT_EQ(Bt().Views.TextureSet, 9u);
  EXPECT_EQ(TextOf(15), Text(31));
  EXPECT_EQ(TextOf(16), u"300");
  pb.PhonebookTotal[1] = 0x2D;
  Paint();
  EXPECT_EQ(TextOf(16), u"301");
  EXPECT_FALSE(RenderedInto(15)) << "the notice once";
  const SkinIcon& box = Skin().Icons[21];
  EXPECT_EQ(Drawn(box.Name, box.x - 130, box.y + 90), 1u);
}

TEST_F(PhonebookPageTest, TheEmptyAndNoResultNoticesComeOnTheThirdFrame) {
  const struct {
    std::uint8_t state;
    int text;
  } cases[] = {{PhonebookEmpty, 36}, {PhonebookNoResult, 46}};
  for (const auto& c : cases) {
    PaintPage();
    Bt().Phonebook.PhonebookState = c.state;
    // Both are put back for each case, because the notice waits on this count and the case before
    // has already shown its own.
    Bt().Pages.PhonebookNoticeShown = 0;
    Bt().Pages.BlinkCounter = 0;
    Paint();
    Paint();
    EXPECT_FALSE(RenderedInto(3)) << c.text;
    EXPECT_TRUE(SlotDraws(3).empty()) << c.text;
    Paint();
    EXPECT_EQ(TextOf(3), Text(c.text));
    EXPECT_EQ(SlotDraws(3).size(), 1u) << c.text;
    Bt().Phonebook.PhonebookState = PhonebookPagesReady;
  }
}

TEST_F(PhonebookPageTest, TheOptionsShowTheirRowsAndTheConfirmBoxWithItsQuestion) {
  SetRow(0, u"Anna");
  PaintPage();
  PageState& p = Bt().Pages;
  p.PhonebookOptions = 1;
  p.PhonebookOptionConfirm = 1;
  // Option 16 is the first one. Its text in slot 17 is also the question in slot 4, with " ?"
  // added.
  p.PhonebookOption = 16;
  p.HighlightButton = 31;
  Bt().PenIsDown = 1;
  Paint();
  EXPECT_EQ(TextOf(17), Text(41));
  EXPECT_EQ(TextOf(19), Text(43));
  EXPECT_EQ(TextOf(4), Text(41) + u" ?");
  EXPECT_EQ(TextOf(5), Text(44));
  EXPECT_EQ(TextOf(6), Text(45));
  const BtSkin& skin = Skin();
  EXPECT_EQ(DrawnIcon(skin.S3Buttons1[16]), 1u) << "the chosen option";
  EXPECT_EQ(DrawnIcon(skin.Icons[8]), 1u) << "the confirm box";
  // With the pen down on highlighted button 31, the pressed icon is drawn at the place of button
  // 21, while button 22 keeps its own icon.
  EXPECT_EQ(Drawn(skin.S3Icons[3].Name, skin.S3Buttons1[21].x, skin.S3Buttons1[21].y), 1u) << "yes pressed";
  EXPECT_EQ(DrawnIcon(skin.S3Buttons1[22]), 1u);
  EXPECT_TRUE(SlotDraws(18).size() == 1u && SlotDraws(18)[0].rect.top == skin.S3Buttons1[17].y + 10);
  EXPECT_TRUE(SlotDraws(22).empty()) << "no rows under the options";
}

TEST_F(PhonebookPageTest, TheLetterKeysFollowTheLanguageAndTheCase) {
  const struct {
    int language;
    std::uint32_t letterCase;
    // Each set is 15 icons in a row, placed on buttons 0 to 14: from 6 and from 36 for the two
    // cases of language 5, and from 21 for language 6.
    std::size_t firstIcon;
  } cases[] = {{6, 0, 21}, {5, 1, 36}, {5, 0, 6}};
  for (const auto& c : cases) {
    UseLanguage(c.language);
    Bt().Pages.LetterCase = c.letterCase;
    PaintPage();
    SetUtf16Key(u"\u05D0");
    Paint();
    const BtSkin& skin = Skin();
    for (std::size_t k = 0; k < 15; ++k) {
      EXPECT_EQ(Drawn(skin.S3Icons[c.firstIcon + k].Name, skin.S3Buttons1[k].x, skin.S3Buttons1[k].y), 1u) << k;
    }
    ASSERT_EQ(SlotDraws(4).size(), 1u);
    EXPECT_EQ(SlotDraws(4)[0].mode, c.language == 6 ? 2 : 1);
  }
}

}  // namespace
}  // namespace bluetooth::testing
