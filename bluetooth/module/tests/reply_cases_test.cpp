// The module's replies one at a time, with the state set by the test: what each changes, the
// timers it arms, the lines it writes to the module, and what it leaves alone.
#include <functional>

#include "bluetooth/module/phonebook_replies.h"
#include "bluetooth/module/tests/link_fixture.h"

namespace bluetooth {
namespace {

using testing::DebugLines;
using testing::LinkTest;

// Twelve characters, which is what the cases copy with memcpy into address fields, without a
// terminating zero. The same text is appended to replies and expected lines, so both sides of a
// comparison agree.
constexpr const char* kAddress = "00112233AABB";

// Stops ids 1 to 46, so a timer armed by one case cannot satisfy or break the timer check of the
// next. The loop needs this beside ResetBtState. A timer with a higher id would need the bound
// raised.
void KillAllTimers() {
  for (std::uint32_t id = 1; id <= 46; ++id) KillBtTimer(id);
}

// One row of the table. `before` may be empty and is then skipped, but `check` is called without a
// test and must be set. `lines` is compared as a whole, so an empty list demands that nothing was
// written to the module.
struct ReplyCase {
  const char* name;
  std::function<void(BtState&)> before;
  std::vector<std::string> replies;
  std::function<void(BtState&)> check;
  std::vector<std::string> lines;  // to the module
  // The period expected of each timer id, where nullopt means the timer must not be running.
  // Timers left out of the list are not checked.
  std::vector<std::pair<std::uint32_t, std::optional<std::uint32_t>>> timers;
};

// A BR row of the phonebook: the digit, two unread bytes, the number, the separator, the name.
std::string Row(char digit, const std::string& number, const std::string& name) {
  // Row('1', "111", "A") gives BR, 1, 00, 111, the byte 0xFF and A. The name is added as a
  // separate string because a letter such as A written directly after \xFF in the literal would be
  // read as part of the hex escape.
  return std::string("BR") + digit + "00" + number + "\xFF" + name;
}

TEST_F(LinkTest, EachReplyChangesWhatItsCaseSays) {
  const std::vector<ReplyCase> cases = {
      {"MR2 with 4 gives repeat 3", {}, {"MR24"}, [](BtState& bt) { EXPECT_EQ(bt.Music.RepeatMode, 3); }, {}, {}},
      {"MR2 with 9 gives repeat 0", [](BtState& bt) { bt.Music.RepeatMode = 2; }, {"MR29"},
       [](BtState& bt) { EXPECT_EQ(bt.Music.RepeatMode, 0); }, {}, {}},
      {"MR3 with 2 gives shuffle 1", {}, {"MR32"}, [](BtState& bt) { EXPECT_EQ(bt.Music.ShuffleMode, 1); }, {}, {}},
      {"MROK after the shuffle key turns shuffle 2 off",
       [](BtState& bt) {
         // MROK carries no value, so the key stored here decides which mode the reply changes: 2
         // for shuffle, 1 for repeat.
         bt.Music.MusicModeKey = 2;
         bt.Music.ShuffleMode = 2;
       },
       {"MROK"}, [](BtState& bt) { EXPECT_EQ(bt.Music.ShuffleMode, 0); }, {}, {}},
      {"MROK after the repeat key steps 2 to 0",
       [](BtState& bt) {
         // Repeat is at its last step, so the wrap to 0 is what gets tested.
         bt.Music.MusicModeKey = 1;
         bt.Music.RepeatMode = 2;
       },
       {"MROK"}, [](BtState& bt) { EXPECT_EQ(bt.Music.RepeatMode, 0); }, {}, {}},
      {"MPF with one digit B", {}, {"MPFB"}, [](BtState& bt) { EXPECT_EQ(bt.Music.StatusByte, 11); },
       {}, {{TIMER_AUTO_PLAY, 500}}},
      {"MPF with 1f", {}, {"MPF1f"}, [](BtState& bt) { EXPECT_EQ(bt.Music.StatusByte, 31); }, {}, {{TIMER_AUTO_PLAY, 500}}},
      {"MPV 123 keeps the module's version",
       [](BtState& bt) {
         // 12 bytes are the six UTF-16 units of the text, without a terminator.
         std::memcpy(bt.ModuleVersion, u"V2.3.1", 12);
         bt.Status.McuBytes[MCU_SOURCE_TYPE] = SOURCE_BT_MUSIC;
       },
       {"MPV123"},
       [](BtState& bt) {
         EXPECT_EQ(bt.Music.ProfileVersion, 123u);
         // The last two digits go behind the point: 123 becomes 1.23.
         EXPECT_EQ(std::u16string(bt.Music.ProfileVersionText), u"1.23");
         EXPECT_EQ(std::u16string(bt.ModuleVersion), u"V2.3.1");
         EXPECT_EQ(bt.PlayAsked, 1u) << "on the Bluetooth music source the automatic play is asked for";
       },
       {}, {{TIMER_AUTO_PLAY, 500}}},
      {"MP1 with no text keeps the title", [](BtState& bt) { bt.Music.Title[0] = 'A'; }, {"MP1"},
       [](BtState& bt) { EXPECT_EQ(bt.Music.Title[0], 'A'); }, {}, {}},
      {"MP1 takes the title and resets the numbers",
       [](BtState& bt) {
         // Set to non-zero values so that the resets made by MP1 can be seen.
         bt.Music.TrackLength = 9;
         bt.Views.MusicTextsBuilt = 1;
       },
       {std::string("MP1T\0i\0", 7)},
       [](BtState& bt) {
         // The reply is built with an explicit length of 7 because its text holds zero bytes: T
         // and i are two bytes each. The fifth byte compared here lies past the received text and
         // must be zero, so the title is terminated.
         EXPECT_EQ(std::memcmp(bt.Music.Title, "T\0i\0\0", 5), 0);
         EXPECT_EQ(bt.Music.TrackLength, 0u);
         EXPECT_EQ(bt.Views.ShownLength, -1);
         EXPECT_EQ(bt.Views.TitleScrollDelay, 10u);
         EXPECT_EQ(bt.Views.MusicTextsBuilt, 0u);
       },
       {}, {}},
      {"MP6 0 and MP7: no progress", {}, {"MP60", "MP75000"},
       [](BtState& bt) {
         // The position is still stored, but without a known length there is nothing to measure it
         // against, so progress stays invalid.
         EXPECT_EQ(bt.Music.LengthUnknown, 1u);
         EXPECT_EQ(bt.Music.PlayPosition, 5000u);
         EXPECT_EQ(bt.Music.ProgressValid, 0u);
       },
       {}, {}},
      {"MP6 and MP7 with garbage: progress up to the first non-digit", {}, {"MP6180000", "MP790x1"},
       [](BtState& bt) {
         // In 90x1 the digits 9 and 0 are taken and x ends the number. The length of 180000
         // received first makes the progress valid.
         EXPECT_EQ(bt.Music.PlayPosition, 90u);
         EXPECT_EQ(bt.Music.ProgressValid, 1u);
       },
       {}, {}},
      {"MS1 kills the automatic play not asked for",
       [](BtState& bt) {
         // PlayAsked is left unset here, and that alone separates this case from the next one,
         // where the timer survives MS1. The armed flag is cleared in both.
         SetBtTimer(TIMER_AUTO_PLAY, 3000);
         bt.Music.AutoPlayArmed = 1;
       },
       {"MS1"},
       [](BtState& bt) {
         EXPECT_EQ(bt.MusicPlayState, 1);
         EXPECT_EQ(bt.Music.AutoPlayArmed, 0u);
       },
       {}, {{TIMER_AUTO_PLAY, std::nullopt}}},
      {"MS1 keeps the automatic play asked for",
       [](BtState& bt) {
         SetBtTimer(TIMER_AUTO_PLAY, 3000);
         bt.Music.AutoPlayArmed = 1;
         bt.PlayAsked = 1;
       },
       {"MS1"}, [](BtState& bt) { EXPECT_EQ(bt.Music.AutoPlayArmed, 0u); }, {}, {{TIMER_AUTO_PLAY, 3000}}},
      {"BS0 with 10 gives 3 pages", {}, {"BS010"},
       [](BtState& bt) {
         EXPECT_EQ(bt.Phonebook.PhonebookState, PhonebookPagesReady);
         // A page holds five rows, yet 10 entries give 3 pages and not 2, so an exact multiple
         // gets one page more. The BF2 case below gives 2 pages for 7 entries.
         EXPECT_EQ(bt.Phonebook.PhonebookPages, 3);
       },
       {}, {{TIMER_PHONEBOOK_PAGE, 500}}},
      {"BS0 with 0: empty, no timer", {}, {"BS00"},
       [](BtState& bt) { EXPECT_EQ(bt.Phonebook.PhonebookState, PhonebookEmpty); }, {},
       {{TIMER_PHONEBOOK_PAGE, std::nullopt}}},
      {"BS0 with a huge count: 255 pages", {}, {"BS099999"},
       [](BtState& bt) { EXPECT_EQ(bt.Phonebook.PhonebookPages, 255); }, {}, {}},
      {"BP: the page digit and the page after the number", {}, {"BPx13", "BPx0999"},
       [](BtState& bt) {
         // Both values come from the second reply, which overwrites the first: x is passed over, 0
         // is the page digit, and 999 does not fit a byte and becomes 255.
         EXPECT_EQ(bt.Phonebook.PhonebookPageDigit, 0);
         EXPECT_EQ(bt.Phonebook.PhonebookPageIndex, 255) << "a byte: saturated";
       },
       {}, {}},
      {"BD1: busy with the total high byte first", {}, {"BD1300"},
       [](BtState& bt) {
         EXPECT_EQ(bt.Phonebook.PhonebookState, PhonebookBusy);
         // 300 is 1 * 256 + 44, so the two bytes are 1 and 44.
         EXPECT_EQ(bt.Phonebook.PhonebookTotal[0], 300 >> 8);
         EXPECT_EQ(bt.Phonebook.PhonebookTotal[1], 300 & 0xFF);
       },
       {}, {}},
      {"BF2 with a count: the first page of the result", {}, {"BF27"},
       [](BtState& bt) {
         EXPECT_EQ(bt.Phonebook.PhonebookSource, 1u);
         EXPECT_EQ(bt.Phonebook.PhonebookPages, 2);
       },
       {"br115"}, {}},
      {"BF2 without a count: no result", {}, {"BF20"},
       [](BtState& bt) { EXPECT_EQ(bt.Phonebook.PhonebookState, PhonebookNoResult); }, {}, {}},
      {"a sixth BR row of a page is dropped", {},
       {Row('1', "111", "A"), Row('0', "222", "B"), Row('0', "333", "C"), Row('0', "444", "D"), Row('1', "555", "E"),
        Row('1', "666", "F")},
       [](BtState& bt) {
         const PhonebookBuffers& pb = bt.Phonebook;
         // The index stops at 5, one past the last row slot, and the sixth row must not be written
         // there.
         EXPECT_EQ(pb.PbRowIndex, 5u);
         EXPECT_EQ(std::string(reinterpret_cast<const char*>(pb.PbFirstField[0])), "111");
         EXPECT_EQ(std::string(reinterpret_cast<const char*>(pb.PbShownText[0])), "A");
         EXPECT_EQ(std::string(reinterpret_cast<const char*>(pb.PbSecondField[4])), "E");
         // One bit for each row whose digit is 1: rows 0 and 4 give 0x01 + 0x10. The dropped sixth
         // row also has digit 1, so letting it through would show as 0x20.
         EXPECT_EQ(pb.PbRowFlags, 0x11);
       },
       {}, {}},
      {"in search mode rows past five are dropped until the buffers are cleared",
       [](BtState& bt) { bt.Phonebook.PhonebookSearchMode = 1; },
       {Row('0', "1", "A"), Row('0', "2", "B"), Row('0', "3", "C"), Row('0', "4", "D"), Row('0', "5", "E"),
        Row('0', "6", "F"), Row('0', "7", "G")},
       [](BtState& bt) {
         // Five rows set bits 0 to 4. Rows six and seven would have added 0x20 and 0x40.
         EXPECT_EQ(bt.Phonebook.PbSearchRows, 0x1F);
         // In search mode the shown text is the number, so the fifth row reads 5 and not E.
         EXPECT_EQ(std::string(reinterpret_cast<const char*>(bt.Phonebook.PbShownText[4])), "5");
         // Clearing makes room for rows again and also leaves search mode, so the next row lands
         // in slot 0 and shows its name.
         ClearPhonebookBuffers();
         Reply(Row('0', "8", "H"));
         EXPECT_EQ(std::string(reinterpret_cast<const char*>(bt.Phonebook.PbShownText[0])), "H")
             << "out of search mode the name shows";
       },
       {}, {}},
      {"a BR row without a separator has no second field", {}, {"BR100123"},
       [](BtState& bt) {
         // After the digit 1 and the two unread bytes, everything left is the number, as no 0xFF
         // ends it.
         EXPECT_EQ(std::string(reinterpret_cast<const char*>(bt.Phonebook.PbFirstField[0])), "123");
         EXPECT_EQ(bt.Phonebook.PbSecondField[0][0], 0);
       },
       {}, {}},
      {"FT1 in an active call changes nothing",
       [](BtState& bt) {
         bt.Status.HfState = 1;
         bt.Status.CallState = CallActive;
       },
       {"FT1"}, [](BtState& bt) { EXPECT_EQ(bt.Status.CallState, CallActive); }, {}, {}},
      {"FT0 with the audio on the phone changes nothing",
       [](BtState& bt) {
         bt.Status.HfState = 1;
         bt.Status.CallState = CallOnPhone;
       },
       {"FT0"}, [](BtState& bt) { EXPECT_EQ(bt.Status.CallState, CallOnPhone); }, {}, {}},
      {"an SD row already listed is not added but arms timer 5 as a list's first",
       [](BtState& bt) {
         // Only the address is filled in. The reply brings a name for the same address, so a name
         // appearing in the row would mean it had been overwritten.
         std::memcpy(bt.Links.PairedList[0].Address, kAddress, 12);
         bt.Links.PairedCount = 1;
       },
       {std::string("SD00") + kAddress + std::string("P\0h\0", 4)},
       [](BtState& bt) {
         EXPECT_EQ(bt.Links.PairedCount, 1u);
         EXPECT_EQ(bt.Links.PairedListShown, 1);
         EXPECT_EQ(bt.Links.PairedList[0].Name[0], 0) << "the listed row stays as it was";
       },
       {}, {{TIMER_CONNECTED_ROW, 300}}},
      {"SD rows fill the paired list and show it", {},
       {std::string("SD12") + kAddress + std::string("P\0h\0", 4), "SD00FFEEDDCCBBAAQ\0"},
       [](BtState& bt) {
         EXPECT_EQ(bt.Links.PairedCount, 2u);
         EXPECT_EQ(bt.Links.PairedListShown, 1) << "the first row of the list sets it";
         // The two digits after SD go into separate fields: 12 gives 1 and 2.
         EXPECT_EQ(bt.Links.PairedList[0].StateDigit1, 1);
         EXPECT_EQ(bt.Links.PairedList[0].StateDigit2, 2);
         EXPECT_EQ(std::string(bt.Links.PairedList[1].Address, 12), "FFEEDDCCBBAA");
         EXPECT_EQ(bt.Status.HfState, 2);
       },
       {}, {{TIMER_CONNECTED_ROW, 300}}},
      {"PS without any PQ since start-up is ignored", [](BtState& bt) { bt.Links.SearchActive = 1; }, {"PS"},
       [](BtState& bt) {
         // PS needs both a running search and an earlier PQ. This case has the search without the
         // PQ, the next one has found phones without the search.
         EXPECT_EQ(bt.Status.ListState, ListIdle);
         EXPECT_EQ(bt.Links.SearchActive, 1u);
       },
       {}, {}},
      {"PS without a search is ignored",
       [](BtState& bt) {
         bt.Links.FoundAny = 1;
         bt.Links.FoundCount = 2;
       },
       {"PS"}, [](BtState& bt) { EXPECT_EQ(bt.Links.FoundTotal, 0); }, {}, {}},
      {"FC2 runs only the ready notice and the reconnection",
       [](BtState& bt) {
         bt.Status.HfState = 1;
         bt.Status.ListState = ListPaired;
         bt.Links.MusicAfterHf = 1;
         bt.Links.ReadyNoticePending = 1;
         std::memcpy(bt.Status.LastDevice, kAddress, 12);
       },
       {"FC2"},
       [](BtState& bt) {
         EXPECT_EQ(bt.Status.HfState, 1);
         EXPECT_EQ(bt.Status.ListState, ListPaired);
         // The music link waiting for the hands-free link is now requested: its flag is consumed,
         // and the address in LastDevice goes out in the dm line.
         EXPECT_EQ(bt.MusicConnectPending, 1u);
         EXPECT_EQ(bt.Links.MusicAfterHf, 0u);
         EXPECT_EQ(bt.ReadyNoticeArmed, 1u);
         EXPECT_EQ(TakeLauncherCommand().Code, 0u) << "no LinkNotice";
       },
       {std::string("dm") + kAddress}, {{TIMER_READY_NOTICE, 5000}}},
      {"timer 31 after the link came up sends nothing but clears its flag",
       [](BtState& bt) {
         // The action is in `before` because a timer message is no module reply. The timer is set
         // first so that the nullopt below proves the handler stops it.
         bt.Status.HfState = 1;
         bt.OptionBit26 = 1;
         bt.AutoConnectArmed = 1;
         SetBtTimer(TIMER_AUTO_CONNECT, 5000);
         OnTimerMessage(TIMER_AUTO_CONNECT);
       },
       {},
       [](BtState& bt) {
         EXPECT_EQ(bt.AutoConnectArmed, 0u);
         EXPECT_EQ(bt.Links.HfConnectPending, 0u);
       },
       {}, {{TIMER_AUTO_CONNECT, std::nullopt}}},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBtState();
    KillAllTimers();
    // Takes away a command left by the previous case, which the FC2 case would otherwise find.
    TakeLauncherCommand();
    BtState& bt = Bt();
    if (c.before) c.before(bt);
    for (const std::string& reply : c.replies) Reply(reply);
    // Runs before the lines are compared, because a check may itself send a reply, and anything
    // that reply writes counts too.
    c.check(bt);
    EXPECT_EQ(NewLines(), c.lines);
    for (const auto& [id, period] : c.timers) EXPECT_EQ(Timer(id), period) << "timer " << id;
  }
}

TEST_F(LinkTest, ANinthRowAndABadAddressAreDroppedWithTheirDebugLines) {
  BtState& bt = Bt();
  bt.Links.SearchActive = 1;
  for (int row = 0; row < 9; ++row) {
    // Rows 0 to 8 give endings 10 to 18, so each address has 12 characters and differs from the
    // others. A repeated one would be refused as already listed, not for lack of room.
    const std::string address = "0000000000" + std::to_string(10 + row);
    Reply("PQ00" + address + "N");
    Reply("SD00" + address + "N");
  }
  EXPECT_EQ(bt.Links.FoundCount, 8u);
  EXPECT_EQ(bt.Links.PairedCount, 8u);
  EXPECT_EQ(CountDebugLines(u"PQ dropped: the found list holds 8 phones"), 1u);
  EXPECT_EQ(CountDebugLines(u"SD dropped: the paired list holds 8 phones"), 1u);

  // Addresses are echoed into command lines: anything but 12 hexadecimal characters is refused.
  std::memcpy(bt.Status.LastDevice, "0123456789AB", 12);
  bt.Status.ListState = ListIdle;
  // In order: a space inside the address, an address of 6 characters, the letter G, and a carriage
  // return, which could break a command line in two. PP has one digit before its address, the
  // others two.
  for (const std::string& bad : {"DD000123 56789AB" + std::string("X"), std::string("DD00012345"),
                                std::string("DF00GG23456789ABX"), std::string("PP10123456789\rBX")}) {
    SCOPED_TRACE(bad);
    // Cleared for each string, so the count below belongs to this reply alone.
    DebugLines().clear();
    Reply(bad);
    // Either reason is accepted, but exactly one debug line must appear.
    EXPECT_EQ(CountDebugLines(u"address is not 12 hexadecimal characters") +
                  CountDebugLines(u"shorter than its fields"),
              1u);
  }
  // The refused replies must leave no trace: the last device, the list state, the timer and the
  // lines to the module are as before.
  EXPECT_EQ(std::string(bt.Status.LastDevice, 12), "0123456789AB");
  EXPECT_EQ(bt.AutoConnectArmed, 0u);
  EXPECT_EQ(bt.Status.ListState, ListIdle);
  EXPECT_EQ(Timer(TIMER_AUTO_CONNECT), std::nullopt);
  EXPECT_TRUE(NewLines().empty());
}

}  // namespace
}  // namespace bluetooth
