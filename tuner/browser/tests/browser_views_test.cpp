// The browser's views as the user meets them: each list drawn in its layout, the text of every
// visible row checked against what a tap on that row opens or plays.
#include "tuner/browser/tests/browser_fixture.h"
#include "tuner/pen_state.h"

namespace tuner_testing {
namespace {

using namespace tuner;

std::u16string Track(int n) { return u"Track " + BrowserTest::Name(std::to_string(n)); }
// Builds the command that a row's tap must send to play its entry: folder and item as 16-bit
// numbers, high byte first, then the tab, 1 (music) by default. PlayItem(1, 4) is 40 22 00 01 00
// 04 01.
Bytes PlayItem(int folder, int item, int tab = 1) {
  return {0x40, 0x22, std::uint8_t(folder >> 8), std::uint8_t(folder), std::uint8_t(item >> 8), std::uint8_t(item),
          std::uint8_t(tab)};
}
// Expected from a tap that opens or leaves a folder: the list changes inside Tuner and nothing is
// played.
const Bytes INSIDE_TUNER = {0x08, 0xFF};

// The first touch row is texture row 1, so the playing track stands in texture row 3 where the
// disc's ends allow it. Track 7 gives top 5. Track 11 would give 9, but the last full page of 12
// tracks starts at 8; track 2 would give 0, and the list starts at 1.
TEST_F(BrowserTest, ADiscOfTwelveTracksPlacesThePlayingTrackInTheThirdRow) {
  struct Case {
    std::uint16_t playing;
    std::int32_t top;
    std::vector<int> rows;  // texture rows 0..6
  };
  // Texture rows 0 and 6 lie just outside the five visible ones. Past an end they repeat the
  // nearest track, hence 1, 1 at the start and 12, 12 at the end.
  for (const Case& c : {Case{7, 5, {4, 5, 6, 7, 8, 9, 10}}, Case{11, 8, {7, 8, 9, 10, 11, 12, 12}},
                        Case{2, 1, {1, 1, 2, 3, 4, 5, 6}}}) {
    Enter(MusicOf({}), Disc(12, c.playing));
    EXPECT_EQ(Browser().ListTop, c.top) << c.playing;
    EXPECT_TRUE(LongLayout());
    for (int row = 0; row < 7; ++row) EXPECT_EQ(Record().TextOf(2 + row), Track(c.rows[row])) << c.playing << " row " << row;
  }
  Enter(MusicOf({}), Disc(12, 7));
  PaintAtRest();
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(RowText(k), Track(5 + k));
    // The count before the tap leaves just this tap's commands to compare, so a surplus command
    // fails the test as well.
    const std::size_t from = Commands().size();
    TapRow(k);
    EXPECT_EQ(CommandsSince(from), std::vector<Bytes>{PlayItem(0, 5 + k)}) << "row " << k;
  }
}

TEST_F(BrowserTest, ADiscOfThreeTracksHasThreeRowsThatEachPlayTheirTrack) {
  Enter(MusicOf({}), Disc(3, 1));
  PaintAtRest();
  EXPECT_FALSE(LongLayout());
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(RowText(k), Track(k + 1));
    const std::size_t from = Commands().size();
    TapRow(k);
    EXPECT_EQ(CommandsSince(from), std::vector<Bytes>{PlayItem(0, k + 1)}) << "row " << k;
  }
  EXPECT_EQ(RowText(3), u"<no row>");
}

// With playFolder 1 the visit starts inside "Trip". A disc's tracks are counted from 1, but a
// folder's files from 0, so row 0 must send item 0.
TEST_F(BrowserTest, AFolderOfSixFilesIsShortAndOneOfSevenLongAndEveryRowPlaysItsFile) {
  for (const int files : {6, 7}) {
    media::State state = MusicOf({FolderOf("-", 0), FolderOf("Trip", files)});
    state.playFolder = 1;
    Enter(state);
    PaintAtRest();
    EXPECT_EQ(CurrentView(), BrowserView::FOLDER);
    EXPECT_EQ(Browser().ListCount, files);
    EXPECT_EQ(LongLayout(), files == 7);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(RowText(k), Name("Trip-" + std::to_string(k))) << files << " files, row " << k;
      const std::size_t from = Commands().size();
      TapRow(k);
      EXPECT_EQ(CommandsSince(from), std::vector<Bytes>{PlayItem(1, k)}) << files << " files, row " << k;
    }
  }
}

// The root's subfolders start at folder 1 and its own files follow them. Four rows hold an entry
// although ListCount is 5.
TEST_F(BrowserTest, AnUnnamedRootListsItsFoldersThenItsOwnFiles) {
  Enter(UnnamedRoot(3, 2));
  PaintAtRest();
  EXPECT_EQ(CurrentView(), BrowserView::UNNAMED_ROOT);
  EXPECT_EQ(Browser().ListCount, 5);
  EXPECT_FALSE(LongLayout());
  const std::u16string expected[] = {u"F1", u"F2", u"--0", u"--1"};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(RowText(k), expected[k]) << "row " << k;
  EXPECT_EQ(RowText(4), u"<no row>");

  std::size_t from = Commands().size();
  // Row 2 is the root's first own file. The two folder rows above it do not count in the item
  // number, so the command carries item 0 of folder 0.
  TapRow(2);
  EXPECT_EQ(CommandsSince(from), std::vector<Bytes>{PlayItem(0, 0)});

  from = Commands().size();
  // The pen goes down and up in separate steps here, so that PressedButton can be read while the
  // pen is still down.
  const auto [x, y] = Centre(Button(10));
  PenAt(win::WM_LBUTTONDOWN, x, y);
  EXPECT_EQ(Pen().PressedButton, BUTTON_NONE) << "the fifth row holds nothing";
  PenAt(win::WM_LBUTTONUP, x, y);
  Paint();
  EXPECT_EQ(CommandsSince(from), std::vector<Bytes>{});

  from = Commands().size();
  TapRow(0);
  EXPECT_EQ(Browser().CurrentFolder, 1);
  EXPECT_EQ(CommandsSince(from), std::vector<Bytes>{INSIDE_TUNER});
  EXPECT_EQ(RowText(0), u"F1-0");
}

// Folder 0 has a name here, so the root has two views: a folder list, in which folder 0 is itself
// the first row, and folder 0's own files. Back leads from the files to the list, and row 0 leads
// in again.
TEST_F(BrowserTest, ANamedRootsFolderListLeadsToFolderZerosOwnFilesAndBackReturns) {
  media::State state = MusicOf({FolderOf("Music", 2), FolderOf("A", 1), FolderOf("B", 1), FolderOf("C", 1)});
  Enter(state);
  PaintAtRest();
  EXPECT_EQ(CurrentView(), BrowserView::NAMED_FILES) << "a visit starts at the root's own files";
  TapButton(1);  // back: to the folder list
  Paint();
  PaintAtRest();
  EXPECT_EQ(CurrentView(), BrowserView::NAMED_FOLDERS);
  EXPECT_EQ(Browser().ListCount, 5);
  const std::u16string folders[] = {u"Music", u"A", u"B", u"C"};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(RowText(k), folders[k]) << "row " << k;

  TapRow(0);
  PaintAtRest();
  EXPECT_EQ(CurrentView(), BrowserView::NAMED_FILES);
  EXPECT_EQ(RowText(0), u"Music-0");
  EXPECT_EQ(RowText(1), u"Music-1");
  const std::size_t from = Commands().size();
  TapRow(1);
  EXPECT_EQ(CommandsSince(from), std::vector<Bytes>{PlayItem(0, 1)});

  TapButton(1);
  Paint();
  PaintAtRest();
  EXPECT_EQ(CurrentView(), BrowserView::NAMED_FOLDERS);
  EXPECT_EQ(RowText(2), u"B");
}

// The list does not return to its start: leaving folder 5 puts entry 5 in the first row, where F5
// must be readable.
TEST_F(BrowserTest, BackFromAFolderPlacesTheRootAtTheFolderLeft) {
  media::State state = UnnamedRoot(20, 0);
  state.playFolder = 5;
  Enter(state);
  PaintAtRest();
  EXPECT_EQ(Browser().CurrentFolder, 5);
  const std::size_t from = Commands().size();
  TapButton(1);
  Paint();
  EXPECT_EQ(CommandsSince(from), std::vector<Bytes>{INSIDE_TUNER});
  EXPECT_EQ(Browser().CurrentFolder, 0);
  EXPECT_EQ(Browser().ListTop, 5);
  EXPECT_EQ(RowText(0), u"F5");
}

// Entries 17 to 21 of 21 leave five items on the last page, so slots 2 to 6 get a text and slot 7
// must stay empty.
TEST_F(BrowserTest, AnIpodsLastPageFillsItsRowsAndOnlyTheyTakeATap) {
  media::State state;
  state.ipod.total = 21;
  state.ipod.cursor = 17;
  state.ipod.pageStatus = 3;
  state.ipod.curPage = 4;
  for (int i = 0; i < 5; ++i) state.ipod.items[static_cast<std::size_t>(i)] = MakeName("Song " + std::to_string(17 + i));
  Enter(state, {.device = 4, .kind = 4});
  Paint();
  for (int row = 0; row < 5; ++row) EXPECT_EQ(Record().TextOf(2 + row), Name("Song " + std::to_string(17 + row)));
  EXPECT_EQ(Record().TextOf(7), u"<none>");
  // Rows are 48 pixels high from 78 above the icon, and each tap lands 20 pixels into its row. Row
  // 4 is the last one filled; row 6 lies below the items and must send nothing.
  const int x = 400, iconY = SkinSectionOf(3).Icons[2].y;
  std::size_t from = Commands().size();
  Tap(x, iconY - 78 + 48 * 4 + 20);
  EXPECT_EQ(CommandsSince(from), (std::vector<Bytes>{{0x40, 0x23, 0x00, 0x04}}));
  from = Commands().size();
  Tap(x, iconY - 78 + 48 * 6 + 20);
  EXPECT_EQ(CommandsSince(from), std::vector<Bytes>{});
}

}  // namespace
}  // namespace tuner_testing
