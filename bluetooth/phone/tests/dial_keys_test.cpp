// The number keys of the phone view, touched at their places on the sample skin: the dial page, the
// favourite editor with its store key, the long press of key 0, the call buttons and the DTMF keypad.
#include <set>

#include "bluetooth/bt_timers.h"
#include "bluetooth/phone/favourites_file.h"
#include "bluetooth/touch/button_hit.h"
#include "bluetooth/tests/touch_fixture.h"

namespace bluetooth::testing {
namespace {

// Presses the phone view's keys with the pen at the centres of their rectangles and checks the
// state they change, the commands they send and the text lines that go to the module. A press is a
// Down and an Up, and the key runs on the release, so tests can hold, slide or miss between the
// two. NewCommands and NewLines return what was sent since they were last asked; a check therefore
// also clears the way for the next one, and their order matters. Most texts are read back from the
// shared page buffers.
class DialKeysTest : public TouchTest {
 protected:
  // The dial pad's entry of a character (MainButtonRects 8-22: 1 2 3 back 4 5 6 clear 7 8 9 call * 0 #).
  static std::size_t PadEntry(char c) {
    // The position in PAD is the position on the pad: '4' is at 4, so its entry is 12. The letters
    // b, c and d stand for back, clear and call. Pass only characters found here: '+' is missing
    // because it is typed by holding key 0.
    static constexpr std::string_view PAD = "123b456c789d*0#";
    return 8 + PAD.find(c);
  }
  static void Type(std::string_view text) {
    for (char c : text) TapMain(PadEntry(c));
  }
  // Key 0 held for `ms`, the long-press timer fired when it is armed and the time has passed.
  void HoldZero(std::uint32_t ms) {
    Down(Centre(Main(PadEntry('0'))));
    kernel::AdvanceClock(ms);
    // Moving the clock does not run the handler, so it is called by hand, and only when the press
    // armed the timer. It must come before the release, which kills the timer.
    if (ms >= 500 && Timer(TIMER_LONG_PRESS)) OnAppTimer(TIMER_LONG_PRESS);
    Up(Centre(Main(PadEntry('0'))));
  }
  // The bounded length keeps the read inside 41 bytes even when forty characters fill the buffer.
  static std::string Dialled() { return std::string(Bt().Pages.DialBuffer, strnlen(Bt().Pages.DialBuffer, 41)); }
  static std::string Edited() {
    return std::string(Bt().Pages.FavouriteEditBuffer, strnlen(Bt().Pages.FavouriteEditBuffer, 41));
  }
  // slot counts from 1, so slot 3 edits record 2 of the table.
  static void OpenEditor(std::uint32_t slot) {
    LinkedDialPage();
    Bt().PhonePage = FavouritesPage;
    Bt().Pages.FavouriteEditing = 1;
    Bt().Pages.FavouriteEditSlot = slot;
  }
  // The ids the pen-down test finds at the centres of every entry of the four tables.
  static std::set<std::uint32_t> IdsOnScreen() {
    std::set<std::uint32_t> ids;
    auto collect = [&](const auto& table) {
      for (const PixRect& r : table) {
        const PenPoint at = Centre(r);
        // Id 0 means no button is there. The ids go into a set because centres from two tables may
        // hit the same button.
        if (const std::uint32_t id = ButtonAt(at.x, at.y, HitPass::PenDown)) ids.insert(id);
      }
    };
    collect(ButtonRects().MainButtonRects);
    collect(ButtonRects().InCallKeyRects);
    collect(ButtonRects().PhonebookKeyRects);
    collect(ButtonRects().MusicButtonRects);
    return ids;
  }
};

TEST_F(DialKeysTest, FortyOneDigitsKeepTheLastFortyAndTheCallKeyDialsTheFortyByteField) {
  LinkedDialPage();
  const std::string typed = "12345678901234567890123456789012345678901";
  // The 41st digit pushes out the first, so the buffer holds digits 2 to 41.
  const std::string shown = typed.substr(1);
  Type(typed);
  EXPECT_EQ(Dialled(), shown);
  // The length stops at 39, the last position, so 39 stands both for 39 characters and for a full
  // buffer of 40. That is why the first backspace below leaves it at 39 and the second brings it
  // to 38.
  EXPECT_EQ(Bt().Pages.DialLength, 39);
  EXPECT_EQ(NewCommands(), Acks(41));
  TapMain(PadEntry('d'));
  EXPECT_EQ(NewCommands(), Acks(1));
  EXPECT_EQ(NewLines(), std::vector<std::string>{"fd" + shown});
  // DialNumber keeps the first 30 of the 40 characters dialled.
  EXPECT_EQ(std::string(Bt().Status.DialNumber, 30), shown.substr(0, 30));

  TapMain(PadEntry('b'));
  EXPECT_EQ(Dialled(), shown.substr(0, 39)) << "backspace on a full buffer removes the last digit";
  EXPECT_EQ(Bt().Pages.DialLength, 39);
  TapMain(PadEntry('b'));
  EXPECT_EQ(Dialled(), shown.substr(0, 38));
  EXPECT_EQ(Bt().Pages.DialLength, 38);
  TapMain(PadEntry('c'));
  EXPECT_EQ(Dialled(), "");
  EXPECT_EQ(Bt().Pages.DialLength, 0);
}

TEST_F(DialKeysTest, TheCallKeyOnAnEmptyBufferFillsTheLastNumberThenASecondPressDials) {
  LinkedDialPage();
  const std::string last = "+44123456789012345678901234567";  // 30 characters, no terminator
  // Thirty characters with no zero after them: the call key has to stop by count, not by looking
  // for an end.
  std::memcpy(Bt().Status.DialNumber, last.data(), 30);
  TapMain(PadEntry('d'));
  EXPECT_EQ(Dialled(), last);
  EXPECT_EQ(Bt().Pages.DialLength, 30);
  EXPECT_TRUE(NewLines().empty()) << "the first press only fills the buffer";
  TapMain(PadEntry('d'));
  EXPECT_EQ(NewCommands(), Acks(2));
  // The dialled field has a fixed width of 40 bytes, so 30 characters are followed by ten zeros.
  EXPECT_EQ(NewLines(), std::vector<std::string>{"fd" + last + std::string(10, '\0')});
}

TEST_F(DialKeysTest, KeyZeroGivesZeroAfterAShortPressAndPlusAloneAfterALongOne) {
  for (const bool editor : {false, true}) {
    SCOPED_TRACE(editor ? "editor" : "dial page");
    if (editor) {
      OpenEditor(1);
    } else {
      LinkedDialPage();
    }
    const auto text = [&] { return editor ? Edited() : Dialled(); };
    // 400 ms is below the 500 ms at which HoldZero fires the timer, so the release types a plain
    // zero.
    HoldZero(400);
    EXPECT_EQ(text(), "0");
    EXPECT_FALSE(Timer(TIMER_LONG_PRESS)) << "the release kills the long press";
    HoldZero(600);
    // The long press adds one character, the plus. The release after it must not add a zero as
    // well.
    EXPECT_EQ(text(), "0+");
    EXPECT_FALSE(Timer(TIMER_LONG_PRESS));
    EXPECT_EQ(NewCommands(), Acks(2));
  }
}

TEST_F(DialKeysTest, ALongPressOnAFullBufferDropsTheFirstCharacterAndEndsWithPlus) {
  LinkedDialPage();
  const std::string forty = "1234567890123456789012345678901234567890";
  Type(forty);
  HoldZero(700);
  // The plus goes in like a 41st digit: 39 old characters and the plus make forty again.
  EXPECT_EQ(Dialled(), forty.substr(1) + "+");
  EXPECT_EQ(Bt().Pages.DialLength, 39);
}

TEST_F(DialKeysTest, TheEditorIgnoresItsFortiethCharacterWithoutAnAcknowledge) {
  OpenEditor(3);
  // An editor buffer takes 39 characters, which leaves the last of a record's 40 bytes as its end.
  // Unlike the dial buffer it does not shift: further characters are dropped, and neither the
  // digit nor the long press is acknowledged.
  const std::string typed(39, '7');
  Type(typed);
  EXPECT_EQ(NewCommands(), Acks(39));
  Type("8");
  HoldZero(700);
  EXPECT_EQ(Edited(), typed);
  EXPECT_TRUE(NewCommands().empty());
}

TEST_F(DialKeysTest, TheStoreKeyWritesTheFavouriteToTheFileAndReloadsIt) {
  OpenEditor(3);
  Type("0612");
  TapMain(PadEntry('d'));  // the editor's store key has the call key's place
  EXPECT_EQ(Bt().Pages.FavouriteEditing, 0u);
  EXPECT_EQ(Bt().Pages.FavouriteEditSlot, 0u);
  EXPECT_EQ(Bt().Pages.FavouriteEditLength, 0);
  // The table is wiped in memory, so the number found after the load must have come from the file.
  std::memset(Bt().Pages.FavouritesTable, 0, sizeof Bt().Pages.FavouritesTable);
  ASSERT_EQ(LoadFavourites(), 1) << "the file holds the table";
  EXPECT_STREQ(Bt().Pages.FavouritesTable[2], "0612");
  // Four digits and the store key.
  EXPECT_EQ(NewCommands(), Acks(5));
}

TEST_F(DialKeysTest, ACallOffersOnlyItsButtonsThePopupsOrTheKeypadsKeys) {
  Bt().Status.CallState = CallActive;
  Bt().Status.HfState = 1;
  // A call button's id is its in-call entry plus 5: 17 opens the keypad (entry 12), 19 transfers
  // (14), 21 hangs up (16) and 22 answers (17).
  EXPECT_EQ(IdsOnScreen(), (std::set<std::uint32_t>{17, 19, 21, 22}));
  Bt().Pages.MenuPopup = 1;
  // While the popup is open its two rows take all touches; the call's own buttons are not found.
  EXPECT_EQ(IdsOnScreen(), (std::set<std::uint32_t>{31, 32}));
  Bt().Pages.MenuPopup = 0;
  Bt().Views.InCallKeypad = 1;
  // The twelve keypad keys are ids 5 to 16, entries 0 to 11. With the keypad open, ids 17 to 22
  // are no longer offered.
  EXPECT_EQ(IdsOnScreen(), (std::set<std::uint32_t>{2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST_F(DialKeysTest, TheKeypadButtonOpensTheDtmfKeypadAndChangesNothingElse) {
  for (const std::uint32_t page : {DialPage, FavouritesPage, PhonebookPage}) {
    LinkedDialPage();
    Bt().PhonePage = page;
    Bt().Status.CallState = CallActive;
    Bt().Views.InCallKeypad = 0;
    // A copy of the whole status block, so that a change to any of its bytes fails the comparison
    // below.
    const StatusBlock before = Bt().Status;
    Tap(InCall(12));
    EXPECT_EQ(Bt().Views.InCallKeypad, 1u);
    EXPECT_EQ(Bt().PhonePage, page);
    EXPECT_EQ(Bt().Status.CallState, CallActive);
    EXPECT_EQ(std::memcmp(&Bt().Status, &before, sizeof before), 0);
    EXPECT_EQ(NewCommands(), Acks(1));
    EXPECT_TRUE(NewLines().empty());
  }
}

TEST_F(DialKeysTest, DtmfKeysSendTheirCharacterAndTheThirtyFirstDropsTheOldest) {
  LinkedDialPage();
  Bt().Status.CallState = CallActive;
  Bt().Views.InCallKeypad = 1;
  // The characters in the order of the in-call entries, so the index of a character is also the
  // entry to tap.
  const std::string keys = "123456789*0#";
  for (std::size_t i = 0; i < keys.size(); ++i) Tap(InCall(i));
  std::vector<std::string> sent;
  for (char c : keys) sent.push_back(std::string("fk") + c);
  EXPECT_EQ(NewLines(), sent);
  EXPECT_EQ(NewCommands(), Acks(12));
  std::string typed = keys;
  // 12 + 19 = 31 taps, one more than the buffer's 30 characters, so the first tone is pushed out.
  for (int i = 0; i < 19; ++i) {
    Tap(InCall(static_cast<std::size_t>(i % 12)));
    typed += keys[static_cast<std::size_t>(i % 12)];
  }
  EXPECT_EQ(typed.size(), 31u);
  EXPECT_EQ(std::string(Bt().Pages.DtmfBuffer, 30), typed.substr(1));
  // As with the dial buffer, the length of a full buffer stays at the last position, 29.
  EXPECT_EQ(Bt().Pages.DtmfLength, 29u);
}

TEST_F(DialKeysTest, HangUpAnswerAndTransfer) {
  LinkedDialPage();
  Bt().PhonePage = FavouritesPage;
  Bt().Status.CallState = CallOutgoing;
  Tap(InCall(16));
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{Bytes({0x20, 0x02})});
  EXPECT_EQ(NewLines(), std::vector<std::string>{"fh"});
  EXPECT_EQ(Bt().Status.CallState, CallEnded);
  EXPECT_EQ(Bt().PhonePage, DialPage);
  EXPECT_EQ(Timer(TIMER_HANGUP_REPEAT), 300u);
  EXPECT_EQ(Timer(TIMER_HANGUP_NOTICE), 2000u);
  // Both timers are taken away by hand, so that the second hang-up below can show it does not arm
  // them again.
  win::KillWindowTimer(window_, TIMER_HANGUP_REPEAT);
  win::KillWindowTimer(window_, TIMER_HANGUP_NOTICE);
  Bt().Status.CallState = CallActive;
  Tap(InCall(16));
  EXPECT_EQ(NewLines(), std::vector<std::string>{"fh"});
  EXPECT_FALSE(Timer(TIMER_HANGUP_REPEAT)) << "the timers are armed once";
  EXPECT_FALSE(Timer(TIMER_HANGUP_NOTICE));

  Bt().Status.CallState = CallIncoming;
  // Throws away what the second hang-up sent, so that the next check sees the answer key alone.
  NewCommands();
  Tap(InCall(17));
  EXPECT_EQ(NewCommands(), Acks(1));
  EXPECT_EQ(NewLines(), std::vector<std::string>{"fa"});

  Bt().Status.CallState = CallActive;
  Tap(InCall(14));
  Bt().Status.CallState = CallOnPhone;
  Tap(InCall(14));
  // Both transfers send the same line, but the command differs with the call state: active first,
  // then on the phone.
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x20, 0x03}, {0x20, 0x04}}));
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"ft", "ft"}));
}

TEST_F(DialKeysTest, AReleaseOffThePressedButtonRunsNothingAndSendsTheMutedMissOnce) {
  LinkedDialPage();
  for (const std::uint8_t volume : {0x80, 0x20}) {
    SCOPED_TRACE(volume);
    Bt().Status.McuBytes[MCU_VOLUME_BYTE] = volume;
    // Bit 0x80 of the volume byte decides: with 0x80 a miss sends one MUTED_MISS, with 0x20 it
    // sends nothing.
    const std::vector<Bytes> miss = volume & 0x80 ? std::vector<Bytes>{MUTED_MISS} : std::vector<Bytes>{};
    Down(Centre(Main(PadEntry('1'))));
    Up(Centre(Main(PadEntry('2'))));
    EXPECT_EQ(NewCommands(), miss) << "released on another button";
    Down(Centre(Main(PadEntry('1'))));
    Up(Nowhere());
    EXPECT_EQ(NewCommands(), miss) << "released on nothing";
    Tap(Nowhere());
    EXPECT_EQ(NewCommands(), miss) << "both ids 0";
    // Slid off key 1, then a press on empty space released on key 1.
    Down(Centre(Main(PadEntry('1'))));
    Up(Nowhere());
    Down(Nowhere());
    Up(Centre(Main(PadEntry('1'))));
    // Two releases, so two misses when muted. The second press began on empty space, so ending on
    // key 1 must not type it: the key of the earlier press may not be remembered.
    EXPECT_EQ(NewCommands().size(), miss.size() * 2);
    EXPECT_EQ(Dialled(), "");
  }
}

}  // namespace
}  // namespace bluetooth::testing
