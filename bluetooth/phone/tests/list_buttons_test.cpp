// The buttons of the five-row lists, touched at their places on the sample skin: search, the device
// rows with their connect, pair and delete buttons, the popup's two rows, and the favourites page's
// rows and edit buttons.
#include "bluetooth/bt_timers.h"
#include "bluetooth/tests/touch_fixture.h"

namespace bluetooth::testing {
namespace {

// Taps the buttons of the device lists, the popup and the favourites page, and checks the lines
// sent to the module, the acknowledges, the timers and the state left behind. A row has to be
// selected before its connect or delete button is tapped, since both places are worked out from
// SelectedRow. Selecting a row sends an acknowledge of its own, which tests drop with a bare
// NewCommands before the tap they are about. What connect does depends on the list and on whether
// the row is the connected one: it pairs, connects or disconnects.
class ListButtonsTest : public TouchTest {
 protected:
  static void Phones(DeviceEntry* list, int count) {
    for (int i = 0; i < count; ++i) {
      SetUtf16(list[i].Name, u"Phone " + std::u16string(1, static_cast<char16_t>(u'A' + i)));
      // The address ends in the entry's index, so a sent line shows which entry was used. That
      // works for up to ten entries.
      SetAscii(list[i].Address, "00112233445" + std::string(1, static_cast<char>('0' + i)));
    }
  }
  // The paired list shown in the phone view for picking a phone.
  static void PairedList(int count, std::uint8_t hf) {
    Phones(Bt().Links.PairedList, count);
    Bt().Links.PairedCount = static_cast<std::uint32_t>(count);
    Bt().Links.PairedListShown = static_cast<std::uint8_t>(count);
    Bt().Status.HfState = hf;
    // The found list helper does not set the view, so a test that uses it does so itself.
    Bt().MainView = PhoneView;
  }
  static void FoundList(int count) {
    Phones(Bt().Links.FoundList, count);
    Bt().Links.FoundTotal = static_cast<std::uint8_t>(count);
    Bt().Status.ListState = ListSearchDone;
  }
  static void TapRow(std::uint32_t id) { TapMain(id - 1); }
  // The selected row's connect (33-37) and delete (38-42) buttons.
  static void TapConnect() { TapMain(Bt().Pages.SelectedRow + 6); }
  static void TapDelete() { TapMain(Bt().Pages.SelectedRow + 11); }
  static std::string Address(int i) { return "00112233445" + std::string(1, static_cast<char>('0' + i)); }
};

TEST_F(ListButtonsTest, TheSearchKeyStartsADeviceSearch) {
  Bt().MainView = PhoneView;
  Bt().Status.HfState = 0;
  SetAscii(Bt().Status.PhoneName, "old");
  TapMain(23);
  EXPECT_EQ(NewCommands(), Acks(1));
  EXPECT_EQ(NewLines(), std::vector<std::string>{"pq"});
  EXPECT_EQ(Timer(TIMER_SEARCH_LIMIT), 150000u);
  EXPECT_EQ(Bt().Status.ListState, ListSearching);
  EXPECT_EQ(Bt().Links.SearchActive, 1u);
  // The name of the earlier phone is cleared when a search starts.
  EXPECT_EQ(Bt().Status.PhoneName[0], 0);
}

TEST_F(ListButtonsTest, ARowSelectsWithinTheShownCountAndARowPastTheEndDoesNothing) {
  PairedList(3, 2);
  TapRow(28);
  EXPECT_EQ(Bt().Pages.SelectedRow, 28u);
  EXPECT_EQ(NewCommands(), Acks(1));
  Bt().Pages.SelectedRow = 0;
  // Three entries fill rows 26 to 28, so 29 and 30 are empty.
  TapRow(30);
  TapRow(29);
  EXPECT_EQ(Bt().Pages.SelectedRow, 0u);
  EXPECT_TRUE(NewCommands().empty()) << "rows past the end neither select nor acknowledge";
  // Row 28 now stands for index 28 - 26 + 1 = 3, past the last index 2. The limit has to count
  // from ListTop, not from the row alone.
  Bt().ListTop = 1;
  TapRow(28);
  EXPECT_EQ(Bt().Pages.SelectedRow, 0u) << "entry 3 of 3 shown in row 27";
}

TEST_F(ListButtonsTest, TheConnectButtonOfAFoundRowPairs) {
  FoundList(2);
  Bt().MainView = PhoneView;
  TapRow(27);
  NewCommands();
  TapConnect();
  // Row 27 is index 1 of the found list. An entry found by a search is paired, where one of the
  // paired list would be connected.
  EXPECT_EQ(NewLines(), std::vector<std::string>{"pp" + Address(1)});
  EXPECT_EQ(NewCommands(), Acks(1));
  EXPECT_EQ(Timer(TIMER_PAIRING_LIMIT), 30000u);
  EXPECT_EQ(Bt().Status.ListState, ListPairing);
  EXPECT_EQ(Bt().Links.PairRequestActive, 1u);
  // Compares the whole field, so the bytes behind the name must match too.
  EXPECT_EQ(std::memcmp(Bt().Status.PhoneName, Bt().Links.FoundList[1].Name, NAME_BYTES), 0);
  EXPECT_EQ(Bt().Pages.SelectedRow, 0u);
}

TEST_F(ListButtonsTest, ConnectingAnotherPhoneFirstDropsTheConnectedOne) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked);
    PairedList(3, linked ? 3 : 2);
    Bt().Links.ConnectedRow = linked ? 1 : 0;
    TapRow(28);
    NewCommands();
    TapConnect();
    std::vector<std::string> lines;
    // The old link has to be dropped before the new phone is asked for, so the order of the two
    // lines is part of the check.
    if (linked) lines.push_back("fc0");
    lines.push_back("df" + Address(2));
    EXPECT_EQ(NewLines(), lines);
    EXPECT_EQ(NewCommands(), Acks(1));
    EXPECT_EQ(Timer(TIMER_CONNECT_WAIT), 8000u);
    EXPECT_EQ(Bt().Status.ConnectWait, 1);
    // HfState starts at 3 or 2 and ends at 2 in both passes: the link bit 1 is cleared and the
    // list bit 2 kept.
    EXPECT_EQ(Bt().Status.HfState, 2) << "only the list bit stays";
    EXPECT_EQ(Bt().Links.HfConnectPending, 1u);
    EXPECT_EQ(Bt().Links.ConnectRequested, 1u);
    EXPECT_EQ(Bt().Links.ConnectedRow, 0);
  }
}

TEST_F(ListButtonsTest, TheConnectButtonOfTheConnectedRowDisconnects) {
  PairedList(3, 3);
  Bt().Links.ConnectedRow = 2;
  // The address must be that of paired entry 2, in step with ConnectedRow 2 and row 27.
  SetAscii(Bt().Links.ConnectedAddress, Address(1));
  TapRow(27);
  NewCommands();
  TapConnect();
  // The disconnect is followed by the line that the popup's paired list row also sends.
  // PairedListShown is 0 meanwhile, so no old row is offered.
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"fc0", "qd1"}));
  EXPECT_EQ(NewCommands(), Acks(1));
  // 3 marks a wait for a disconnect, where connecting sets 1; both use the same timer of 8
  // seconds.
  EXPECT_EQ(Bt().Status.ConnectWait, 3);
  EXPECT_EQ(Timer(TIMER_CONNECT_WAIT), 8000u);
  EXPECT_EQ(Bt().Links.ConnectedRow, 0);
  EXPECT_EQ(Bt().Links.ConnectedAddress[0], 0);
  EXPECT_EQ(Bt().Links.PairedListShown, 0);
}

TEST_F(ListButtonsTest, TheDeleteButtonForgetsTheConnectedPhoneFirst) {
  PairedList(3, 3);
  Bt().Links.ConnectedRow = 3;
  SetAscii(Bt().Links.ConnectedAddress, Address(2));
  SetAscii(Bt().Status.PhoneName, "Phone C");
  TapRow(28);
  NewCommands();
  TapDelete();
  // Deleting sends one line and no separate disconnect, although the phone was connected. The
  // link's own state is cleared at once, and the list is emptied, with a timer of 500 ms left
  // running.
  EXPECT_EQ(NewLines(), std::vector<std::string>{"de" + Address(2)});
  EXPECT_EQ(NewCommands(), Acks(1));
  EXPECT_EQ(Bt().Links.ConnectedRow, 0);
  EXPECT_EQ(Bt().Status.HfState, 2);
  EXPECT_EQ(Bt().Links.ConnectedAddress[0], 0);
  EXPECT_EQ(Bt().Status.PhoneName[0], 0);
  EXPECT_EQ(Timer(TIMER_LIST_AGAIN), 500u);
  EXPECT_EQ(Bt().Links.PairedListShown, 0);
  EXPECT_EQ(Bt().Links.PairedList[0].Address[0], 0);
}

TEST_F(ListButtonsTest, ThePopupSearchesOrShowsThePairedList) {
  LinkedDialPage();
  Bt().PhonePage = FavouritesPage;
  Bt().Pages.MenuPopup = 1;
  TapMain(30);
  EXPECT_EQ(NewLines(), std::vector<std::string>{"pq"});
  EXPECT_EQ(NewCommands(), Acks(1));
  EXPECT_EQ(Bt().Pages.MenuPopup, 0u);
  EXPECT_EQ(Bt().PhonePage, DialPage);

  // The first half left a search running; the second has to start without one.
  Bt().Status.ListState = ListIdle;
  Bt().Pages.MenuPopup = 1;
  TapMain(31);
  EXPECT_EQ(NewLines(), std::vector<std::string>{"qd1"});
  EXPECT_EQ(NewCommands(), Acks(1));
  // The list bit 2 is added to the link bit 1, so the link stays up while the list is shown.
  EXPECT_EQ(Bt().Status.HfState, 3);
  EXPECT_EQ(Bt().Pages.MenuPopup, 0u);
}

TEST_F(ListButtonsTest, AFavouriteRowDialsItsRecordAndAnEmptyOneDoesNothing) {
  LinkedDialPage();
  Bt().PhonePage = FavouritesPage;
  // Rows dial from FavouriteCache, not from FavouritesTable, so that is the one to fill.
  SetAscii(Bt().Pages.FavouriteCache[1], "0612345");
  Bt().ListTop = 1;
  // The first row with ListTop 1 is index 1, the filled record. Row 27 is index 2 and empty.
  TapRow(26);
  // 7 digits and 33 zeros make the fixed 40 bytes.
  EXPECT_EQ(NewLines(), std::vector<std::string>{"fd0612345" + std::string(33, '\0')});
  EXPECT_EQ(NewCommands(), Acks(1));
  TapRow(27);
  EXPECT_TRUE(NewLines().empty());
  EXPECT_TRUE(NewCommands().empty());
  // A number with a line end is never sent: it would end the module's line early.
  SetAscii(Bt().Pages.FavouriteCache[1], "06\r\nxx");
  TapRow(26);
  EXPECT_TRUE(NewLines().empty());
  EXPECT_EQ(CountDebugLines(u"line end"), 1u);
}

TEST_F(ListButtonsTest, AnEditButtonOpensTheEditorOnItsFavourite) {
  LinkedDialPage();
  Bt().PhonePage = FavouritesPage;
  SetAscii(Bt().Pages.FavouriteCache[4], std::string(39, '5'));
  Bt().ListTop = 2;
  // Entry 39 is id 40, the third edit button. Index 2 plus ListTop 2 is record 4, and the slot
  // counts from 1, so it is 5.
  TapMain(39);  // the third row's edit button: favourite 5
  EXPECT_EQ(Bt().Pages.FavouriteEditing, 1u);
  EXPECT_EQ(Bt().Pages.FavouriteEditSlot, 5u);
  EXPECT_EQ(Bt().Pages.FavouriteEditLength, 38) << "the length is capped at the last position";
  EXPECT_EQ(std::string(Bt().Pages.FavouriteEditBuffer), std::string(39, '5'));
  EXPECT_EQ(NewCommands(), Acks(1));
}

}  // namespace
}  // namespace bluetooth::testing
