// The browser's lists around the rows: the actions a release leaves for the paint, the list the
// visit starts at (the playing item, the tab request), each tab's saved place and the tab buttons.
#include "tuner/browser/tests/browser_fixture.h"
#include "tuner/pen_state.h"

namespace tuner_testing {
namespace {

using namespace tuner;

// The folder's files are entries 1 to 20 while the file names count from 0, so entry 15 is
// Long-14. With five visible rows, a top of 16 shows entries 16 to 20, the last full page; action
// 9 stops one row short of it.
TEST_F(BrowserTest, TheEndActionsPlaceTheLastPageOfTwentyRows) {
  media::State state = MusicOf({FolderOf("-", 0), FolderOf("Long", 20)});
  state.playFolder = 1;
  Enter(state);
  PaintAtRest();
  // The actions run in turn on the same list, so action 7 has to come back to 1 from the last
  // page.
  for (const auto& [action, top] : {std::pair{9, 15}, std::pair{10, 16}, std::pair{7, 1}}) {
    Browser().ListAction = static_cast<std::uint8_t>(action);
    Paint();
    EXPECT_EQ(Browser().ListTop, top) << "action " << action;
    EXPECT_EQ(RowText(0), Name("Long-" + std::to_string(top - 1))) << "action " << action;
  }
}

// F1 to F11 take entries 1 to 11 and folder 0's ten files take 12 to 21, so item 3 is entry 15.
// PlayingItem reads 14 for that same row, one less than the entry number in ListTop.
TEST_F(BrowserTest, AFileOfAnUnnamedRootIsFoundAfterTheFolders) {
  std::vector<media::Folder> folders = {FolderOf("C:", 10)};
  for (int f = 1; f < 12; ++f) folders.push_back(FolderOf("F" + std::to_string(f), 1));
  media::State state = MusicOf(std::move(folders));
  state.playItem = 3;
  Enter(state);
  EXPECT_EQ(Browser().PlayingItem, 14);
  EXPECT_EQ(Browser().ListTop, 15);
  EXPECT_EQ(RowText(0), u"C:-3");
}

TEST_F(BrowserTest, ATabRequestShowsThePhotoRootAndForgetsTheOtherTabsPlaces) {
  media::State state = MusicOf({FolderOf("-", 0), FolderOf("Trip", 8)});
  state.catalogues[media::kPhoto] = {FolderOf("-", 2), FolderOf("Pics", 3)};
  state.playFolder = 1;
  Enter(state);
  PaintAtRest();
  ASSERT_EQ(Browser().BrowserTab, TAB_MUSIC);
  Frame({.tabRequest = 2});
  Paint();
  EXPECT_EQ(Browser().BrowserTab, TAB_PHOTO);
  EXPECT_EQ(Browser().CurrentFolder, 0);
  EXPECT_EQ(Browser().ListTop, 1);
  EXPECT_EQ(RowText(0), u"Pics");
  // TabPosition counts from 0 and the tabs from 1, so 0 and 2 are music and video. Music was
  // inside folder 1 before the request, so its place must fall back to the root.
  for (const int tab : {0, 2}) {
    EXPECT_EQ(Browser().TabPosition[tab].Folder, 0) << tab;
    EXPECT_EQ(Browser().TabPosition[tab].Top, 1) << tab;
  }
}

TEST_F(BrowserTest, ATabKeepsItsFolderAndRowWhileAnotherTabIsShown) {
  media::State state = MusicOf({FolderOf("-", 0), FolderOf("A", 1), FolderOf("B", 1), FolderOf("C", 1),
                                FolderOf("Trip", 20)});
  state.catalogues[media::kVideo] = {FolderOf("-", 1), FolderOf("Films", 2)};
  state.playFolder = 4;
  state.playItem = 9;
  Enter(state);
  PaintAtRest();
  ASSERT_EQ(Browser().CurrentFolder, 4);
  // The place is read back, not fixed, because the check is that leaving and returning keeps it,
  // wherever the playing item put it.
  const std::int32_t top = Browser().ListTop;
  TapButton(5);  // the video tab
  PaintAtRest();
  EXPECT_EQ(Browser().BrowserTab, TAB_VIDEO);
  EXPECT_EQ(RowText(0), u"Films");
  TapButton(3);  // back to music
  PaintAtRest();
  EXPECT_EQ(Browser().BrowserTab, TAB_MUSIC);
  EXPECT_EQ(Browser().CurrentFolder, 4);
  EXPECT_EQ(Browser().ListTop, top);
  EXPECT_EQ(RowText(0), Name("Trip-" + std::to_string(top - 1)));
}

TEST_F(BrowserTest, AnEmptyTabShowsNoRowsAndItsPlacesTakeNoTap) {
  Enter(UnnamedRoot(3, 2));
  PaintAtRest();
  // Counting starts after the entry has settled, so the single [08 FF] expected below can only
  // come from the tab button or the row tap.
  const std::size_t from = Commands().size();
  TapButton(4);  // the photo tab: the stick has no photos
  PaintAtRest();
  EXPECT_EQ(Browser().BrowserTab, TAB_PHOTO);
  EXPECT_EQ(RowText(0), u"<no row>");
  TapRow(0);
  EXPECT_EQ(CommandsSince(from), (std::vector<Bytes>{{0x08, 0xFF}})) << "the tab's, and nothing for the row";
}

TEST_F(BrowserTest, AVideoDiscShowsOneTabWithTheVideoTabsImage) {
  Enter(MusicOf({}), Disc(4, 1, 2));
  EXPECT_EQ(Browser().BrowserTab, TAB_VIDEO);
  const auto& buttons = SkinSectionOf(3).Buttons1;
  const std::u16string videoImage = buttons[5].Name;
  int atMusic = 0, atOthers = 0;
  // Enter clears the record and paints once, so one match means one drawing of the tab. The video
  // image must stand at the music tab's position, with nothing drawn at the other two.
  for (const DrawnImage& image : Record().Images()) {
    if (image.x == buttons[3].x && image.y == buttons[3].y && image.name == videoImage) ++atMusic;
    for (const std::size_t other : {std::size_t{4}, std::size_t{5}}) {
      if (image.x == buttons[other].x && image.y == buttons[other].y) ++atOthers;
    }
  }
  EXPECT_EQ(atMusic, 1);
  EXPECT_EQ(atOthers, 0);
}

}  // namespace
}  // namespace tuner_testing
