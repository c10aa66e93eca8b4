// The favourites page on the sample skin: its row texts, the scroll thumb, and the editor with its
// number line, its keys and the store key.
#include "bluetooth/tests/main_screen_fixture.h"

namespace bluetooth::testing {
namespace {

// Paints the favourites page and its number editor and checks the rendered texts, the rows' places
// and the keys. The rows' texts are built once and then reused, so a test that changes a number
// afterwards has to clear FavouriteTexturesBuilt before it shows. The first paint chooses the dial
// page, so the favourites page is set between two paints.
class FavouritesPageTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    Bt().Status.McuBytes[19] = 0xFF;
    // The link is up and no device list is shown; otherwise the list would take the page's place.
    Bt().Status.HfState = 1;
  }
  // A later frame of the favourites page (the first paint chooses the dial page).
  void PaintPage() {
    PaintFirst();
    Bt().PhonePage = FavouritesPage;
    Paint();
  }
  static void SetFavourite(std::size_t i, std::string_view number) {
    SetAscii(Bt().Pages.FavouritesTable[i], number);
  }
};

TEST_F(FavouritesPageTest, RowsCarryTheirNumbersTheTenthWithoutASpace) {
  SetFavourite(0, "0123");
  SetFavourite(9, "987");
  PaintPage();
  EXPECT_EQ(TextOf(3), u"1. 0123");
  EXPECT_EQ(TextOf(4), u"2. ") << "an empty favourite keeps its number";
  // Favourite i is in slot 3 + i, so the tenth is in slot 12. The number part is three characters
  // wide in both forms, "1. " and "10.".
  EXPECT_EQ(TextOf(12), u"10.987");
  EXPECT_EQ(Bt().Views.TextureSet, 15u);
  EXPECT_EQ(SlotDraws(3).size(), 1u);
  // 827 for the tenth row: rows beyond the five in view are drawn as well.
  EXPECT_EQ(SlotDraws(12).at(0).rect.top, 107 + 80 * 9) << "all ten rows are drawn";
  Paint();
  EXPECT_FALSE(RenderedInto(3)) << "the rows are rendered once";
  SetFavourite(1, "555");
  Bt().Pages.FavouriteTexturesBuilt = 0;
  Paint();
  EXPECT_EQ(TextOf(4), u"2. 555");
}

TEST_F(FavouritesPageTest, ListTopFivePutsTheThumbAtTheBottom) {
  PaintPage();
  // Ten favourites in five rows: 5 is the last possible top, so the thumb has moved its full 307
  // pixels and the first row is 5 * 80 = 400 pixels up.
  Bt().ListTop = 5;
  Paint();
  const SkinIcon& thumb = Skin().Icons[18];
  EXPECT_EQ(Drawn(thumb.Name, thumb.x, thumb.y + 307), 1u);
  EXPECT_EQ(SlotDraws(3).at(0).rect.top, 107 - 400);
  EXPECT_EQ(Drawn(Skin().Icons[23].Name), 5u) << "five edit keys";
}

TEST_F(FavouritesPageTest, TheEditorShowsTheLast18CharactersAndItsStoreKey) {
  PaintPage();
  PageState& p = Bt().Pages;
  p.FavouriteEditing = 1;
  SetAscii(p.FavouriteEditBuffer, "01234567890123456789");
  p.FavouriteEditLength = 20;
  // Id 20 is Buttons1[19], the place the store key shares with the call key.
  p.HighlightButton = 20;
  Bt().PenIsDown = 1;
  Paint();
  // 20 characters less the first two, "01".
  EXPECT_EQ(TextOf(4), u"234567890123456789");
  EXPECT_EQ(TextOf(5), Text(40));
  const BtSkin& skin = Skin();
  EXPECT_EQ(DrawnIcon(skin.Buttons1[8 + 12]), 0u) << "no call key";
  EXPECT_EQ(DrawnIcon(skin.Buttons1[8 + 14]), 0u) << "no download key";
  EXPECT_EQ(DrawnIcon(skin.Buttons1[8]), 1u);
  EXPECT_EQ(Drawn(skin.Flags[8].Name1, skin.Buttons1[19].x, skin.Buttons1[19].y), 1u) << "the store key pressed";
  EXPECT_TRUE(SlotDraws(3).empty()) << "no list under the editor";
}

}  // namespace
}  // namespace bluetooth::testing
