// The main-screen entry and the link timers with the state set by the test: the module lines, the
// "IRC1:" bytes, the launcher's commands and the timers armed. The timers are fired as the window
// procedure fires them.
#include <functional>

#include "bluetooth/module/tests/link_fixture.h"
#include "bluetooth/program_frame.h"

namespace bluetooth {
namespace {

using testing::LinkTest;

// Twelve characters without separators, the width of the address fields: the copies below take
// exactly 12 bytes and no terminator, so another length here would cut the address or read past
// it.
constexpr const char* kAddress = "00112233AABB";

// Each row presets the state, enters the main screen once and compares the complete result: the
// lines written, the launcher command, the cleared flags, the search timer and the view.
TEST_F(LinkTest, EnterMainScreenSearchesWhenSettingAskedOrElseQueriesTheLinksAndTheViewsList) {
  // The lines must match exactly and in order. A launcherCode of 0 means no command was left, and
  // it also selects which group of checks the loop runs.
  struct Case {
    const char* name;
    std::function<void(BtState&)> before;
    std::vector<std::string> lines;
    std::uint32_t launcherCode;
  };
  // The rows fix a priority. A search request replaces the other queries; otherwise "qc" goes
  // first. A music reconnect then takes the place of the list query. Without one, the list is
  // asked for ("qd1" for the phone view, "qd2" for music) unless the view's own link is up and its
  // list is already shown.
  const std::vector<Case> cases = {
      {"flag bit 6: the search", [](BtState& bt) { bt.Config.FlagWord |= SYSFLAG_BT_SEARCH_REQUEST; }, {"pq"}, 0x302},
      {"phone view, no list", {}, {"qc", "qd1"}, 0},
      {"phone view, link up and the list shown",
       [](BtState& bt) {
         bt.Status.HfState = 3;
         bt.Links.PairedListShown = 2;
       },
       {"qc"}, 0},
      {"phone view, list shown but the link down", [](BtState& bt) { bt.Links.PairedListShown = 2; }, {"qc", "qd1"}, 0},
      {"music view, no list", [](BtState& bt) { bt.Status.ScreenRequest = 3; }, {"qc", "qd2"}, 0},
      {"music view, link up and the list shown",
       [](BtState& bt) {
         bt.Status.ScreenRequest = 3;
         bt.MusicLinkState = 3;
         bt.Links.PairedListShown = 1;
       },
       {"qc"}, 0},
      {"music view to reconnect",
       [](BtState& bt) {
         // With the music link down, the reconnect sends "dm" and the twelve bytes of LastDevice
         // instead of "qd2".
         bt.Status.ScreenRequest = 3;
         bt.MusicReconnect = 1;
         std::memcpy(bt.Status.LastDevice, kAddress, 12);
       },
       {"qc", std::string("dm") + kAddress}, 0},
      {"music view to reconnect with the link up",
       [](BtState& bt) {
         // With the link already up there is nothing to reconnect, and the list is not asked for
         // either, although none is shown.
         bt.Status.ScreenRequest = 3;
         bt.MusicReconnect = 1;
         bt.MusicLinkState = 1;
       },
       {"qc"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBtState();
    // The search row arms this timer on the window, where it would still be found by the later
    // rows that expect it unarmed.
    KillBtTimer(TIMER_SEARCH_LIMIT);
    BtState& bt = Bt();
    // These three start at values other than the expected ones, so the checks below prove that the
    // entry itself changed them.
    bt.Status.ListState = ListPaired;
    bt.UserPaused = 1;
    bt.Links.CallerNameKnown = 1;
    // Rows written with {} hold an empty std::function, and calling one throws.
    if (c.before) c.before(bt);
    EnterMainScreen();
    EXPECT_EQ(NewLines(), c.lines);
    // Taking the command also clears its field, so the 0x302 of the search row cannot be read
    // again by the next row.
    EXPECT_EQ(TakeLauncherCommand().Code, c.launcherCode);
    EXPECT_EQ(bt.UserPaused, 0u);
    EXPECT_EQ(bt.Links.CallerNameKnown, 0u);
    EXPECT_EQ(bt.MusicReconnect, 0u);
    if (c.launcherCode) {
      EXPECT_EQ(bt.Status.ListState, ListSearching);
      EXPECT_EQ(bt.Links.SearchActive, 1u);
      EXPECT_EQ(Timer(TIMER_SEARCH_LIMIT), 150000u);
    } else {
      EXPECT_EQ(bt.Status.ListState, ListIdle);
      EXPECT_EQ(Timer(TIMER_SEARCH_LIMIT), std::nullopt);
    }
    EXPECT_EQ(bt.MainView, bt.Status.ScreenRequest == 3 ? MusicView : PhoneView);
  }
}

// Each direct call stands for one tick of a second: 59:58, 59:59, then 00:00 with no hour carried.
TEST_F(LinkTest, TheCallClockRunsFrom5959To0000) {
  StatusBlock& status = Bt().Status;
  status.CallMinutes = 59;
  status.CallSeconds = 58;
  OnTimerMessage(TIMER_CALL_CLOCK);
  EXPECT_EQ(status.CallMinutes, 59);
  EXPECT_EQ(status.CallSeconds, 59);
  OnTimerMessage(TIMER_CALL_CLOCK);
  EXPECT_EQ(status.CallMinutes, 0);
  EXPECT_EQ(status.CallSeconds, 0);
  // The minutes are still 0 from the wrap, so this tick shows the ordinary carry, 00:59 to 01:00.
  status.CallSeconds = 59;
  OnTimerMessage(TIMER_CALL_CLOCK);
  EXPECT_EQ(status.CallMinutes, 1);
  EXPECT_EQ(status.CallSeconds, 0);
}

TEST_F(LinkTest, AnIncomingCallKeepsItsFirstCallerNameAndTheWayBackToIdleForgetsIt) {
  BtState& bt = Bt();
  // The length is given because the text holds zero bytes; without it the string would end after
  // the "J".
  const std::string name("J\0\xFC\0r\0g\0e\0n\0", 12);  // "Jürgen", UTF-16LE
  Reply("FN0301234567\xFF" + name);
  // CallerNameKnown is set by the first reply, so this "X" must not replace the name, though the
  // reply still sends its own notice.
  Reply("FN0301234567\xFF" + std::string("X\0", 2));
  EXPECT_EQ(std::string(bt.Status.DialNumber), "0301234567");
  EXPECT_EQ(std::string(bt.Status.CallerName, name.size()), name);
  EXPECT_EQ(bt.Status.CallState, CallIncoming);
  EXPECT_EQ(bt.Links.CallerNameKnown, 1u);
  EXPECT_EQ(NewCommands(), (std::vector<testing::Bytes>{{0x20, 0x20}, {0x20, 0x20}}));
  // A name longer than the field: 40 bytes stored.
  bt.Links.CallerNameKnown = 0;
  // Thirty characters of two bytes make 60 bytes, of which the first 40, or 20 characters, are
  // kept.
  std::string longName;
  for (int i = 0; i < 30; ++i) longName += std::string("A\0", 2);
  Reply("FN1\xFF" + longName);
  EXPECT_EQ(std::string(bt.Status.CallerName, 40), longName.substr(0, 40));
  // Timer 8: back to idle, the name forgotten, the ended-after-talking look too.
  bt.Views.CallWasActive = 1;
  bt.HangupNoticeArmed = 1;
  // Both timers are armed by hand so that the checks below can show timer 8 killing the repeat as
  // well as itself.
  SetBtTimer(TIMER_HANGUP_REPEAT, 300);
  SetBtTimer(TIMER_HANGUP_NOTICE, 2000);
  OnTimerMessage(TIMER_HANGUP_NOTICE);
  EXPECT_EQ(bt.Status.CallState, CallIdle);
  EXPECT_EQ(bt.Status.CallerName[0], 0);
  EXPECT_EQ(bt.Links.CallerNameKnown, 0u);
  EXPECT_EQ(bt.Views.CallWasActive, 0u);
  EXPECT_EQ(bt.HangupNoticeArmed, 0u);
  EXPECT_EQ(Timer(TIMER_HANGUP_REPEAT), std::nullopt);
  EXPECT_EQ(Timer(TIMER_HANGUP_NOTICE), std::nullopt);
  // The first pair belongs to the long-name reply above, the second to timer 8.
  EXPECT_EQ(NewCommands(), (std::vector<testing::Bytes>{{0x20, 0x20}, {0x20, 0x02}}));
}

TEST_F(LinkTest, OnTheMusicSourceTheWayBackToIdleShowsTheMusicViewAndArmsTheAutomaticPlay) {
  BtState& bt = Bt();
  // The source byte is what leads the way back to idle to the music view here; the fields set
  // below must be overwritten on that way.
  bt.Status.McuBytes[MCU_SOURCE_TYPE] = SOURCE_BT_MUSIC;
  bt.MusicLinkState = 3;
  bt.UserPaused = 1;
  bt.Views.InCallKeypad = 1;
  OnTimerMessage(TIMER_HANGUP_NOTICE);
  EXPECT_EQ(bt.MainView, MusicView);
  EXPECT_EQ(bt.Status.ViewCode, 2);
  EXPECT_EQ(bt.MusicLinkState, 1);
  EXPECT_EQ(bt.UserPaused, 0u);
  EXPECT_EQ(bt.Views.InCallKeypad, 0u);
  EXPECT_EQ(Timer(TIMER_AUTO_PLAY), 3000u);
}

TEST_F(LinkTest, ThePhonebookAsksForItsFirstPageOncePerConnectionThenTheNextPages) {
  BtState& bt = Bt();
  Reply("BS010");
  EXPECT_EQ(Timer(TIMER_PHONEBOOK_PAGE), 500u);
  // The timer is fired by hand, and it must disarm itself, or the same page would be asked for
  // every 500 ms.
  OnTimerMessage(TIMER_PHONEBOOK_PAGE);
  EXPECT_EQ(Timer(TIMER_PHONEBOOK_PAGE), std::nullopt);
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"bq1", "br015"}));
  Reply("BS010");
  OnTimerMessage(TIMER_PHONEBOOK_PAGE);
  bt.Phonebook.PhonebookSource = 1;
  Reply("BS010");
  OnTimerMessage(TIMER_PHONEBOOK_PAGE);
  // "bq1" is missing because it goes out once per connection. The digit after "br" follows
  // PhonebookSource, 0 and then 1, and the next digit is 2 once the first request was made.
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"br025", "br125"}));
  // The hands-free link going down starts the phonebook again.
  Reply("FC0");
  Reply("BS010");
  OnTimerMessage(TIMER_PHONEBOOK_PAGE);
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"bq1", "br015"}));
}

TEST_F(LinkTest, TheListTimersEndTheirWaitsAndAskForTheListAgain) {
  BtState& bt = Bt();
  // Timer 7 after PP1 with the link down: the wait of timer 4 (25 s), which then asks again.
  Reply(std::string("PP1") + kAddress + "N");
  EXPECT_EQ(bt.Status.ListState, ListPaired);
  EXPECT_EQ(Timer(TIMER_PAIRED), 1000u);
  OnTimerMessage(TIMER_PAIRED);
  // The link counts as up by bit 0, so the 2 in HfState is still a link that is down.
  EXPECT_EQ(bt.Status.ConnectWait, 1);
  EXPECT_EQ(bt.Status.HfState, 2);
  EXPECT_EQ(Timer(TIMER_CONNECT_WAIT), 25000u);
  OnTimerMessage(TIMER_CONNECT_WAIT);
  EXPECT_EQ(bt.Status.ConnectWait, 0);
  EXPECT_EQ(Timer(TIMER_LIST_QUERY), 500u);
  OnTimerMessage(TIMER_LIST_QUERY);
  // The whole chain of three timers writes this single line; the waits before it write none.
  EXPECT_EQ(NewLines(), std::vector<std::string>{"qd1"});
  // Timer 5 finds the connected phone's row among the rows shown.
  std::memcpy(bt.Links.PairedList[0].Address, "FFEEDDCCBBAA", 12);
  // Rows are counted from 1, so index 1 gives ConnectedRow 2, and 0 is left for no match. The
  // address compared with is the one PP1 brought above.
  std::memcpy(bt.Links.PairedList[1].Address, kAddress, 12);
  bt.Links.PairedListShown = 2;
  OnTimerMessage(TIMER_CONNECTED_ROW);
  EXPECT_EQ(bt.Links.ConnectedRow, 2);
  bt.MainView = MusicView;
  OnTimerMessage(TIMER_CONNECTED_ROW);
  EXPECT_EQ(bt.Links.ConnectedRow, 0) << "the music device is another";
  // Timer 18 ends the search with the list to show; timer 16 ends the pairing guard.
  bt.Status.ListState = ListSearching;
  bt.Links.SearchTimerArmed = 1;
  OnTimerMessage(TIMER_SEARCH_LIMIT);
  EXPECT_EQ(bt.Status.ListState, ListIdle);
  // Bit 0 is clear, so the music link is not taken as up.
  EXPECT_EQ(bt.MusicLinkState, 2);
  EXPECT_EQ(bt.Links.SearchTimerArmed, 0u);
  bt.Links.PairRequestActive = bt.Links.PairGuardArmed = 1;
  OnTimerMessage(TIMER_PAIR_GUARD);
  EXPECT_EQ(bt.Links.PairRequestActive, 0u);
  EXPECT_EQ(bt.Links.PairGuardArmed, 0u);
  // Timer 2: the pairing failed, shown for 3 s by timer 3.
  OnTimerMessage(TIMER_PAIRING_LIMIT);
  EXPECT_EQ(bt.Status.ListState, ListPairFailed);
  EXPECT_EQ(Timer(TIMER_PAIR_FAILED), 3000u);
  OnTimerMessage(TIMER_PAIR_FAILED);
  EXPECT_EQ(bt.Status.ListState, ListIdle);
}

}  // namespace
}  // namespace bluetooth
