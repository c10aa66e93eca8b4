// The header and view buttons of the main screen, touched at their places on the sample skin.
#include "bluetooth/bt_timers.h"
#include "bluetooth/tests/touch_fixture.h"
#include "bluetooth/touch/button_hit.h"

namespace bluetooth::testing {
namespace {

using ViewButtonsTest = TouchTest;

// Entry n of the main table answers with id n + 1 here, so TapMain(5) runs id 6.
TEST_F(ViewButtonsTest, ThePhoneTabsOpenTheirPages) {
  LinkedDialPage();
  TapMain(5);  // favourites
  EXPECT_EQ(Bt().PhonePage, FavouritesPage);
  EXPECT_EQ(NewCommands(), Acks(1));
  TapMain(6);  // phonebook
  EXPECT_EQ(Bt().PhonePage, PhonebookPage);
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"bc1", "bs"}));
  EXPECT_EQ(NewCommands(), Acks(1));
  // A typed number is planted first so that the checks below show the dial tab emptying it.
  SetAscii(Bt().Pages.DialBuffer, "123");
  Bt().Pages.DialLength = 3;
  TapMain(7);  // dial
  EXPECT_EQ(Bt().PhonePage, DialPageShown);
  EXPECT_EQ(Bt().Pages.DialLength, 0);
  EXPECT_EQ(Bt().Pages.DialBuffer[0], 0);
  EXPECT_EQ(NewCommands(), Acks(1));
}

TEST_F(ViewButtonsTest, TheMusicTabOpensTheMusicViewOrTheMirrorNotice) {
  LinkedDialPage();
  // The notice needs all three flags; with them set the view stays on the phone.
  Bt().HidLinkUp = Bt().MirrorDisplayUp = Bt().DataLinkUp = 1;
  TapMain(4);
  EXPECT_EQ(Bt().MainView, PhoneView);
  EXPECT_EQ(Bt().Pages.MirrorNoticeShown, 1u);
  EXPECT_EQ(NewCommands(), Acks(1));
  // One flag down is enough to let the music view open.
  Bt().HidLinkUp = 0;
  // Bit 0 of 3 marks the link as up, and opening the view reduces the value to 1.
  Bt().MusicLinkState = 3;
  TapMain(4);
  EXPECT_EQ(Bt().MainView, MusicView);
  EXPECT_EQ(Bt().MusicLinkState, 1);
  EXPECT_EQ(Bt().Status.ViewCode, 2);
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{Bytes({0x34, 0x07})});
  EXPECT_EQ(Timer(TIMER_AUTO_PLAY), 3000u);
  // Back on the phone view through the music view's phone tab.
  Tap(Music(0));
  // The phone link is still up, so id 3 switches back without asking for the paired list.
  EXPECT_EQ(Bt().MainView, PhoneView);
  EXPECT_EQ(Bt().Status.ViewCode, 1);
  EXPECT_EQ(NewCommands(), Acks(1));
}

TEST_F(ViewButtonsTest, ThePopupKeyTogglesThePopupAndItsMusicRowSendsItsCommand) {
  LinkedDialPage();
  TapMain(3);
  EXPECT_EQ(Bt().Pages.MenuPopup, 1u);
  // The popup hides the page's buttons from the hit test, but the header is still searched, so the
  // same key closes it.
  TapMain(3);
  EXPECT_EQ(Bt().Pages.MenuPopup, 0u);
  EXPECT_EQ(NewCommands(), Acks(2));
  Bt().MainView = MusicView;
  Bt().MusicLinkState = 1;
  Bt().Pages.MenuPopup = 1;
  // Entry 47 is found only while the popup is up and the music link state is 1.
  TapMain(47);
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{Bytes({0x08, 0x12})});
  EXPECT_EQ(Bt().Pages.MenuPopup, 0u);
  const PenPoint back = Centre(Main(1));
  EXPECT_EQ(ButtonAt(back.x, back.y, HitPass::PenDown), 0u) << "no back key in the music view with music";
}

TEST_F(ViewButtonsTest, TheBackKeyStopsASearchAndLeavesTheProgram) {
  Bt().MainView = PhoneView;
  // During a search just the header is tested, which leaves the back key within reach.
  Bt().Status.HfState = 2;
  Bt().Status.ListState = ListSearching;
  TapMain(1);
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"ps", "qd1"}));
  // The source is not Bluetooth music, so one press both stops the search and sends the back
  // command, with no acknowledge.
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{Bytes({0x08, 0x01})});
  EXPECT_EQ(Bt().Status.ListState, ListIdle);
  EXPECT_EQ(Bt().Status.HfState, 2);
  TapMain(0);
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{Bytes({0x08, 0x02})});
}

}  // namespace
}  // namespace bluetooth::testing
