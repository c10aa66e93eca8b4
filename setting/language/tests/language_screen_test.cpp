// Screen 14 on the sample skin: entering makes the unit English and saves; a language choice loads
// its texts at once; the lists open, pause and close; the confirm sends [F0, code, region] and
// saves the same language; a tap beside a list closes it only once a region was chosen.
#include "platform/kernel/wait.h"
#include "platform/pixbase/launcher_channel.h"
#include "platform/pixbase/shared_objects.h"
#include "setting/language/language_screen.h"
#include "setting/language/language_state.h"
#include "setting/setting_objects.h"
#include "setting/tests/general_fixture.h"
#include "setting/text_table.h"

namespace setting_testing {
namespace {

using namespace setting;

// Adds a save event to the general fixture, so the tests can see that a save was signalled, and
// helpers that drive the screen by painting and tapping.
class LanguageScreenTest : public GeneralScreenTest {
 protected:
  void SetUp() override {
    GeneralScreenTest::SetUp();
    Objects().SysSaveEvent = SysSave_CreateEvent();
  }
  // A zero timeout makes this a poll that cannot hang the test.
  static bool SaveEventSet() { return kernel::WaitForObject(Objects().SysSaveEvent, 0) == kernel::kWaitObject0; }
  // Reads back through DD_GetSystemConfig, so it checks what was really saved and not the screen's
  // own ConfigCopy.
  static std::uint32_t SavedLanguage() {
    SystemConfig saved{};
    EXPECT_EQ(DD_GetSystemConfig(&saved), 1);
    return saved.LanguageIndex;
  }
  static void Enter() {
    Show(SCREEN_LANGUAGE);
    DrawLanguageScreen();
  }
  // Paints, the clock running 50 ms a paint, until `done` holds; false after 400 paints.
  template <typename Done>
  static bool PaintUntil(Done done) {
    // The condition is tested before painting, so one that already holds costs neither a paint nor
    // clock time. The limit of 400 paints is 20 seconds of test clock, far beyond the one-second
    // pause of a closing list.
    for (int i = 0; i < 400; ++i) {
      if (done()) return true;
      DrawLanguageScreen();
      kernel::AdvanceClock(50);
    }
    return done();
  }
  // The same three conditions LanguagePenDown asks for, so a row tapped once this holds is
  // accepted.
  static bool LanguageListOpen() {
    const LanguageScreenState& s = LanguageScreen();
    return s.LanguagePage == LANGUAGE_LIST && s.ListPhase == 3 && s.ListCloseState == 0;
  }
  static bool RegionListOpen() {
    const LanguageScreenState& s = LanguageScreen();
    return s.LanguagePage == REGION_LIST && s.ListPhase == 2 && s.ListCloseState == 0;
  }
  static bool OnSummary() { return LanguageScreen().LanguagePage == LANGUAGE_SUMMARY; }

  // The row's top as in ListRow plus half its height of 66; row 0 is tapped at y = 113.
  static int RowY(int k) { return 80 + 400 * k / 6 + 33; }
  // The middles of the columns 516..746 and 276..506.
  static constexpr int RIGHT_X = 631, LEFT_X = 391;
  // Language row 1..11: rows 1..6 in the right column, 7..11 in the left one.
  static void TapLanguageRow(int row) { row <= 6 ? Tap(RIGHT_X, RowY(row - 1)) : Tap(LEFT_X, RowY(row - 7)); }
  static void TapRegionRow(int row) { Tap(RIGHT_X, RowY(row - 1)); }
  static void TapConfirm() { Tap(660, 440); }
};

TEST_F(LanguageScreenTest, EnteringMakesTheUnitEnglishAndSavesBeforeTheFirstPaintShows) {
  // Language 11 is put into the screen's copy, the published configuration and the loaded texts,
  // so that each of them has to change on entry.
  Screens().ConfigCopy.LanguageIndex = 11;
  Map().PublishedConfig.LanguageIndex = 11;
  LoadLanguageText(11, TextTable());
  Screens().LastLanguage = 11;
  const std::u16string french = EntryText(92);
  Enter();
  EXPECT_EQ(Screens().ConfigCopy.LanguageIndex, 0u);
  EXPECT_EQ(Screens().LastLanguage, 0u);
  EXPECT_TRUE(SaveEventSet());
  EXPECT_EQ(SavedLanguage(), 0u);
  // English is loaded explicitly so that the expected title does not depend on the table the paint
  // left behind.
  LoadLanguageText(0, TextTable());
  EXPECT_EQ(MadeTextures()[1], EntryText(92));
  EXPECT_NE(MadeTextures()[1], french);
  EXPECT_EQ(MadeTextures()[4], u"English");
  EXPECT_EQ(MadeTextures()[11], u"English") << "the language list's first name";
  EXPECT_EQ(MadeTextures()[18], EntryText(183));
  EXPECT_EQ(LanguageScreen().LanguagePage, LANGUAGE_LIST);
  EXPECT_EQ(Screens().RedrawFlag, 1u) << "the screen asks for the next paint";
}

TEST_F(LanguageScreenTest, TheLanguageListGrowsSlidesOutAndOnlyThenTakesARow) {
  Enter();
  std::vector<std::int32_t> extents;
  for (int i = 0; i < 12; ++i) {
    extents.push_back(LanguageScreen().ListExtent);
    DrawLanguageScreen();
  }
  // Each extent is read before its paint, so the leading 120 comes from the paint in Enter. The
  // first six values are the growth up to 320, the other six the second movement up to 240; the
  // steps get smaller towards each end.
  EXPECT_EQ(extents, (std::vector<std::int32_t>{120, 200, 260, 300, 320, 320, 100, 160, 200, 230, 240, 240}));
  EXPECT_TRUE(LanguageListOpen());
  EXPECT_TRUE(NewCommands().empty());
  Tap(100, 300);  // beside the list on the first visit: nothing
  EXPECT_TRUE(NewCommands().empty());
  EXPECT_TRUE(LanguageListOpen());
}

TEST_F(LanguageScreenTest, AChoiceLoadsItsTextsAtOnceAndTheListPausesBeforeItShrinks) {
  Enter();
  ASSERT_TRUE(PaintUntil(LanguageListOpen));
  TapLanguageRow(8);  // German
  // A choice sends only the key command; the language itself is not sent before the confirm.
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
  EXPECT_EQ(Screens().ConfigCopy.LanguageIndex, 8u);
  EXPECT_EQ(Screens().LastLanguage, 8u);
  const std::u16string germanTitle = EntryText(92);
  // The German title was copied first, since this load replaces the table. German must be loaded
  // again afterwards, or the next paint would build English texts.
  LoadLanguageText(0, TextTable());
  EXPECT_NE(germanTitle, EntryText(92)) << "the sample's German title differs from the English one";
  LoadLanguageText(8, TextTable());
  // Emptied so that position 1 below is a texture made by the next paint and not one left from the
  // entry.
  MadeTextures().clear();
  DrawLanguageScreen();
  EXPECT_EQ(MadeTextures()[1], germanTitle) << "the next paint builds every text again";
  // The closing: 320 -> 300, then 1000 ms at 300, then on down.
  DrawLanguageScreen();
  EXPECT_EQ(LanguageScreen().ListExtent, 300);
  // 900 ms fall short of the 1000 ms pause, so the extent holds at 300; the further 100 ms reach
  // its end and the list shrinks to 260.
  kernel::AdvanceClock(900);
  DrawLanguageScreen();
  EXPECT_EQ(LanguageScreen().ListExtent, 300);
  kernel::AdvanceClock(100);
  DrawLanguageScreen();
  EXPECT_EQ(LanguageScreen().ListExtent, 260);
  ASSERT_TRUE(PaintUntil(RegionListOpen));
  EXPECT_TRUE(NewCommands().empty());
}

TEST_F(LanguageScreenTest, ConfirmSendsTheLanguageCodeAndRegionAndSavesTheSameLanguage) {
  const struct {
    int languageRow;
    int regionRow;
    Bytes command;
    std::uint32_t savedIndex;
  } cases[] = {
      {8, 1, {0xF0, 0x09, 0x03}, 8},  // German, the first region
      {3, 6, {0xF0, 0x04, 0x07}, 2},  // Spanish
      {1, 4, {0xF0, 0x01, 0x02}, 0},  // English
      {11, 2, {0xF0, 0x0C, 0x01}, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.languageRow);
    // Makes Enter count as a new visit, so that each case starts on the language list without the
    // earlier choices.
    Screens().LastDrawnScreen = 0;
    Enter();
    ASSERT_TRUE(PaintUntil(LanguageListOpen));
    TapLanguageRow(c.languageRow);
    ASSERT_TRUE(PaintUntil(RegionListOpen));
    TapRegionRow(c.regionRow);
    ASSERT_TRUE(PaintUntil(OnSummary));
    EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}, {0x08, 0xFF}}));
    // The configuration changes meanwhile in another program: the save starts from it.
    Map().PublishedConfig.LanguageIndex = 5;
    // The colour must survive the confirm while the language 5 gives way to the chosen index,
    // which shows that the save changes only the language.
    Map().PublishedConfig.ColourIndex = 3;
    (void)SaveEventSet();
    TapConfirm();
    EXPECT_EQ(NewCommands(), (std::vector<Bytes>{c.command}));
    EXPECT_TRUE(SaveEventSet());
    EXPECT_EQ(SavedLanguage(), c.savedIndex);
    SystemConfig saved{};
    DD_GetSystemConfig(&saved);
    EXPECT_EQ(saved.ColourIndex, 3u);
    EXPECT_EQ(Screens().ConfigCopy.LanguageIndex, c.savedIndex);
    Map().PublishedConfig.LanguageIndex = 0;
    Map().PublishedConfig.ColourIndex = 0;
  }
}

TEST_F(LanguageScreenTest, AfterARegionChoiceTheListsOpenFromTheSummaryAndATapBesideClosesThem) {
  Enter();
  ASSERT_TRUE(PaintUntil(LanguageListOpen));
  TapLanguageRow(2);
  ASSERT_TRUE(PaintUntil(RegionListOpen));
  TapRegionRow(3);
  ASSERT_TRUE(PaintUntil(OnSummary));
  (void)NewCommands();
  // Rectangle 9 belongs to id 10, the button that opens the language list.
  const HitRect languageRow = ButtonRects().GeneralRects[9];
  Tap(languageRow.left + 5, languageRow.top + 5);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
  EXPECT_EQ(LanguageScreen().LanguagePage, LANGUAGE_LIST);
  ASSERT_TRUE(PaintUntil(LanguageListOpen));
  // x = 100 lies left of both columns. The same tap is ignored on a first visit, but ChoiceMade is
  // now 1.
  Tap(100, 300);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
  EXPECT_TRUE(OnSummary()) << "closed at once";
  // Choosing the same language again reloads nothing and closes straight to the summary.
  Tap(languageRow.left + 5, languageRow.top + 5);
  ASSERT_TRUE(PaintUntil(LanguageListOpen));
  (void)NewCommands();
  // 99 is a marker: a reload would overwrite it with index 1, the language of row 2.
  Screens().LastLanguage = 99;
  TapLanguageRow(2);
  EXPECT_EQ(Screens().LastLanguage, 99u);
  ASSERT_TRUE(PaintUntil(OnSummary));
  // Region row 3 has code 4, and reopening the language list must not lose it.
  EXPECT_EQ(LanguageScreen().RegionChoice, 4);
}

TEST_F(LanguageScreenTest, OnTheRegionListALeftColumnPressNeverMatchesItsRelease) {
  Enter();
  ASSERT_TRUE(PaintUntil(LanguageListOpen));
  TapLanguageRow(1);
  ASSERT_TRUE(PaintUntil(RegionListOpen));
  (void)NewCommands();
  // The press gives id 22, but on the region list the release does not test the left column and so
  // cannot return 22.
  Tap(LEFT_X, RowY(1));
  EXPECT_TRUE(NewCommands().empty());
  EXPECT_EQ(LanguageScreen().RegionChoice, 0);
}

TEST_F(LanguageScreenTest, ALanguageWithoutARowIsNamedEnglishAndCarriesCodeOne) {
  // 7 is the gap inside the table and 200 lies beyond it; both take the fallback.
  EXPECT_EQ(LanguageCodeOf(7), 1);
  EXPECT_EQ(LanguageCodeOf(200), 1);
  EXPECT_EQ(RowOfLanguage(7), 0);
  EXPECT_EQ(LanguageCodeOf(8), 9);
  EXPECT_EQ(LanguageCodeOf(3), 2);
}

}  // namespace
}  // namespace setting_testing
