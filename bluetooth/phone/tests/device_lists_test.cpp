// The found and paired lists of the phone view: their row texts and title, the selected row with
// its buttons, the scroll bar, the connected mark and the names.
#include "bluetooth/tests/main_screen_fixture.h"

namespace bluetooth::testing {
namespace {

// Fills the found or paired list by hand, paints the phone view, and compares the drawn images,
// the text slots and the selected row with what the list state should give. Lists and status bytes
// go straight into the shared Bt() state, so a change shows only after the next paint. Entries are
// named Phone A, Phone B and so on, which lets a slot's text tell its entry. Row and key ids count
// from 1 while the skin's Buttons1 counts from 0, so an id is looked up at id - 1.
class DeviceListsTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    Bt().Status.McuBytes[19] = 0xFF;
  }
  static void Fill(DeviceEntry* list, int count) {
    for (int i = 0; i < count; ++i) SetUtf16(list[i].Name, u"Phone " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
  }
  void FoundList(int count) {
    Fill(Bt().Links.FoundList, count);
    Bt().Links.FoundTotal = static_cast<std::uint8_t>(count);
    Bt().Status.ListState = ListSearchDone;
  }
  // hf becomes the whole HfState: 3 is the list with the link up, 2 the list with the link down.
  // The row of the connected phone is not set here, so a test with hf 3 has to set ConnectedRow
  // itself.
  void PairedList(int count, std::uint8_t hf) {
    Fill(Bt().Links.PairedList, count);
    Bt().Links.PairedCount = static_cast<std::uint32_t>(count);
    Bt().Links.PairedListShown = static_cast<std::uint8_t>(count);
    Bt().Status.HfState = hf;
  }
  std::size_t ScrollBars() const { return DrawnIcon(Skin().Icons[17]); }
  // The thumb's image, `down` pixels below its topmost place.
  std::size_t Thumbs(int down) const { return Drawn(Skin().Icons[18].Name, Skin().Icons[18].x, Skin().Icons[18].y + down); }
  // The image of row s (26-30) drawn at its place.
  std::size_t Row(std::uint32_t s) const { return DrawnIcon(Skin().Buttons1[s - 1]); }
};

TEST_F(DeviceListsTest, TheFoundListShowsItsNamesSelectionAndScrollBar) {
  const BtSkin& skin = Skin();
  FoundList(6);
  PaintLater();
  EXPECT_EQ(Bt().Views.TextureSet, 4u);
  EXPECT_EQ(Bt().Pages.SelectedRow, 26u) << "the first row is selected";
  EXPECT_EQ(Row(26), 1u);
  EXPECT_EQ(DrawnIcon(skin.Buttons1[32]), 1u) << "its pair key";
  EXPECT_EQ(ScrollBars(), 1u);
  EXPECT_EQ(Thumbs(0), 1u);
  const auto names = SlotDraws(5);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].rect.top, 107);
  EXPECT_EQ(names[0].rect.left, skin.Icons[3].x + 30);
  // Five rows fit, so six entries leave a single scroll step: ListTop 1 is already the end, and
  // the thumb has moved its full 307 pixels.
  Bt().ListTop = 1;
  Bt().Pages.HighlightButton = 33;
  Bt().PenIsDown = 1;
  Paint();
  EXPECT_EQ(Thumbs(307), 1u) << "6 entries from the second: the thumb at the bottom";
  EXPECT_EQ(Drawn(skin.Icons[11].Name, skin.Buttons1[32].x, skin.Buttons1[32].y), 1u) << "the pair key pressed";
  // Slot 5 holds the first entry. One row is 80 pixels, so it is still drawn, but at 27, above the
  // list.
  EXPECT_EQ(SlotDraws(5).at(0).rect.top, 107 - 80);
  EXPECT_EQ(Drawn(skin.Icons[3].Name), 4u) << "four separators";
  Bt().ListTop = 0;
  FoundList(5);
  // TextureSet 0 makes the next paint render the texts again, so that the slots can be read for
  // the five entries.
  Bt().Views.TextureSet = 0;
  Paint();
  EXPECT_EQ(ScrollBars(), 0u);
  EXPECT_EQ(TextOf(1), Text(4));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TextOf(5 + i), u"Phone " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
}

TEST_F(DeviceListsTest, AChangedNameIsRenderedOnTheNextFrame) {
  FoundList(3);
  PaintLater();
  SetUtf16(Bt().Links.FoundList[1].Name, u"Renamed");
  Paint();
  // The frame that meets the new name only drops the texture set; the frame after it renders the
  // texts. Hence two paints before the new name can be read.
  EXPECT_EQ(Bt().Views.TextureSet, 0u);
  Paint();
  // Slot 5 is entry 0, so entry 1 is in slot 6.
  EXPECT_EQ(TextOf(6), u"Renamed");
  EXPECT_EQ(Bt().Views.TextureSet, 4u);
}

TEST_F(DeviceListsTest, ThePairedListSelectsTheConnectedPhoneOrWithTheLinkDownTheFirst) {
  const BtSkin& skin = Skin();
  // The link is up but ConnectedRow is still 0: the state before the connected phone is known.
  PairedList(6, 3);
  PaintFirst();
  EXPECT_EQ(TextOf(1), Text(3));
  Paint();
  EXPECT_EQ(Bt().Views.TextureSet, 13u);
  for (std::uint32_t s = 26; s <= 30; ++s) EXPECT_EQ(Row(s), 0u) << "no connected row: no selection";
  EXPECT_EQ(DrawnIcon(skin.Buttons1[32]) + DrawnIcon(skin.Buttons1[37]), 0u) << "no row keys";
  EXPECT_EQ(ScrollBars(), 0u);
  EXPECT_EQ(DrawnIcon(skin.Buttons1[23]), 1u) << "the search key";
  // ConnectedRow counts from 1, so with ListTop 0 phone 2 is in row 25 + 2 = 27. Its keys follow
  // at Buttons1[33] and Buttons1[38].
  Bt().Links.ConnectedRow = 2;
  Paint();
  EXPECT_EQ(Bt().Pages.SelectedRow, 27u);
  EXPECT_EQ(Row(27), 1u);
  EXPECT_EQ(Drawn(skin.Icons[14].Name, skin.Buttons1[33].x, skin.Buttons1[33].y), 1u) << "disconnect key";
  EXPECT_EQ(DrawnIcon(skin.Buttons1[38]), 1u) << "delete key";
  // The mark moves 80 pixels for each step of ConnectedRow - ListTop, here 2 * 80 = 160. Its skin
  // place is therefore one row above the first row.
  EXPECT_EQ(Drawn(skin.Icons[16].Name, skin.Icons[16].x, skin.Icons[16].y + 160), 1u) << "connected mark";
  EXPECT_EQ(ScrollBars(), 1u);
  Bt().Pages.HighlightButton = 34;
  Bt().PenIsDown = 1;
  Paint();
  EXPECT_EQ(Drawn(skin.Icons[15].Name, skin.Buttons1[33].x, skin.Buttons1[33].y), 1u);
  Bt().PenIsDown = 0;
  // The link goes down: the list comes again with its first row selected.
  Bt().Links.ConnectedRow = 0;
  // A page other than the dial page, so that the check below proves the lost link brings the dial
  // page back.
  Bt().PhonePage = FavouritesPage;
  Bt().Status.HfState = 2;
  Paint();
  EXPECT_EQ(Bt().Views.TextureSet, 2u);
  EXPECT_EQ(Bt().PhonePage, DialPage);
  EXPECT_EQ(Bt().Pages.SelectedRow, 26u);
  EXPECT_EQ(Row(26), 1u);
  EXPECT_EQ(DrawnIcon(skin.Buttons1[32]), 1u);
  EXPECT_EQ(DrawnIcon(skin.Buttons1[37]), 1u);
}

TEST_F(DeviceListsTest, AConnectedRowAboveTheFirstShownGivesNoSelection) {
  PairedList(7, 3);
  Bt().Links.ConnectedRow = 1;
  PaintLater();
  Bt().ListTop = 1;
  // Clears the row chosen by the earlier paint, so that 25 can come only from this one.
  Bt().Pages.SelectedRow = 0;
  Paint();
  // 25 + ConnectedRow 1 - ListTop 1 = 25, one below the first row id 26, so no row matches and
  // none is highlighted.
  EXPECT_EQ(Bt().Pages.SelectedRow, 25u);
  for (std::uint32_t s = 26; s <= 30; ++s) EXPECT_EQ(Row(s), 0u);
  EXPECT_EQ(Drawn(Skin().Icons[16].Name, Skin().Icons[16].x, Skin().Icons[16].y), 1u) << "in the top band, covered";
}

}  // namespace
}  // namespace bluetooth::testing
