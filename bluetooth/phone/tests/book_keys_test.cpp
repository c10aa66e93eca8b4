// The phonebook page's keys, touched at their places on the sample skin: the multi-tap letters in
// three alphabets, erase, download, the rows' second tap, the call key and the options.
#include "bluetooth/tests/touch_fixture.h"

namespace bluetooth::testing {
namespace {

// The tests start on the phonebook page with its pages ready, so a tap acts without a download
// first.
class BookKeysTest : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    LinkedDialPage();
    Bt().PhonePage = PhonebookPage;
    Bt().Phonebook.PhonebookState = PhonebookPagesReady;
  }
  // Key id (9-23) of the letter keypad.
  static void TapKey(std::uint32_t id, int times = 1) {
    for (int i = 0; i < times; ++i) Tap(Phonebook(id - 9));
  }
  static std::string Key() { return std::string(Bt().Pages.SearchKey, Bt().Pages.SearchKeyLength); }
  static std::u16string WideKey() {
    std::u16string key;
    // SearchKeyWideLength counts bytes, two for each letter.
    for (std::size_t i = 0; i + 1 < Bt().Pages.SearchKeyWideLength; i += 2) {
      key += static_cast<char16_t>(Bt().Pages.SearchKeyWide[i] | Bt().Pages.SearchKeyWide[i + 1] << 8);
    }
    return key;
  }
  template <std::size_t N>
  static void Utf16Row(std::uint8_t (&row)[N], std::u16string_view text) {
    // The text needs two bytes a unit and isn't checked against N; clearing first leaves zeros
    // behind a shorter text.
    std::memset(row, 0, N);
    for (std::size_t i = 0; i < text.size(); ++i) {
      row[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
      row[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
  }
  // Row r with a name and a number.
  static void Entry(std::size_t r, std::u16string_view name, std::u16string_view number) {
    PhonebookBuffers& pb = Bt().Phonebook;
    // The name fills both the stored and the shown field, so a row starts out showing its name.
    Utf16Row(pb.PbSecondField[r], name);
    Utf16Row(pb.PbShownText[r], name);
    Utf16Row(pb.PbFirstField[r], number);
  }
};

TEST_F(BookKeysTest, KeyTwoCyclesItsLettersWithinASecondAndStartsANewLetterAfterIt) {
  const struct {
    int taps;
    std::string key;
  } cases[] = {{1, "A"}, {2, "B"}, {3, "C"}, {4, "2"}, {5, "A"}};
  for (const auto& c : cases) {
    Bt().Pages.SearchKeyLength = 0;
    // Without this reset, the first tap of a case would go on with the cycle of the case before,
    // as the clock stands still.
    Bt().Pages.LastLetterKey = 0;
    TapKey(10, c.taps);
    EXPECT_EQ(Key(), c.key) << c.taps << " taps";
  }
  kernel::AdvanceClock(1000);
  TapKey(10);
  EXPECT_EQ(Key(), "AA") << "a tap after 1000 ms appends a new letter";
  EXPECT_EQ(Bt().Views.SearchBusy, 1u);
}

TEST_F(BookKeysTest, RussianAndHebrewKeysCycleTheirAlphabets) {
  UseLanguage(5);
  TapKey(10);
  EXPECT_EQ(WideKey(), u"\u0410");
  // The pause closes the first letter, so the next tap on key 10 appends instead of replacing it.
  kernel::AdvanceClock(1000);
  TapKey(18);  // the case key
  EXPECT_EQ(Bt().Pages.LetterCase, 1u);
  TapKey(10);
  EXPECT_EQ(WideKey(), u"\u0410\u0430");
  // No time passes before these taps, so they keep replacing the second letter and the key stays
  // two letters long.
  TapKey(10, 4);
  EXPECT_EQ(WideKey(), u"\u0410a") << "the fifth tap: the first Latin letter, small";

  UseLanguage(6);
  // The digit comes last in each cycle: nine taps on key 17 end at 9, seven on key 10 at 2, and
  // one more wraps around.
  const struct {
    std::uint32_t id;
    std::size_t cycle;
    char16_t last;
  } keys[] = {{17, 9, u'9'}, {10, 7, u'2'}};
  for (const auto& k : keys) {
    Bt().Pages.SearchKeyWideLength = 0;
    Bt().Pages.LastLetterKey = 0;
    TapKey(k.id, static_cast<int>(k.cycle));
    EXPECT_EQ(WideKey(), std::u16string(1, k.last));
    TapKey(k.id);
    EXPECT_EQ(WideKey().size(), 1u);
    EXPECT_GE(WideKey()[0], u'\u05D0') << "the cycle starts again with its first Hebrew letter";
  }
}

TEST_F(BookKeysTest, TheSixthLetterStartsANewKey) {
  // Six different keys need no pause between them. Five letters fill the search key, and the sixth
  // is left alone in it.
  for (std::uint32_t id = 10; id <= 15; ++id) TapKey(id);
  EXPECT_EQ(Key(), "P");
}

TEST_F(BookKeysTest, EraseShortensTheKeyOrEmptiesItWithBs) {
  TapKey(10);
  kernel::AdvanceClock(1000);
  TapKey(11);
  // Taking the commands so far lets the count at the end cover the two erase taps alone.
  NewCommands();
  TapKey(23);
  EXPECT_EQ(Key(), "A");
  EXPECT_EQ(Bt().Pages.LastLetterKey, 23u);
  EXPECT_TRUE(NewLines().empty());
  // A visible text is planted so that the clearing can be seen. Only the erase that empties the
  // key clears it and sends a line.
  SetAscii(reinterpret_cast<char(&)[60]>(Bt().Phonebook.PbShownText[0]), "x");
  TapKey(23);
  EXPECT_EQ(Key(), "");
  EXPECT_EQ(NewLines(), std::vector<std::string>{"bs"});
  EXPECT_EQ(Bt().Phonebook.PbShownText[0][0], 0) << "the buffers are cleared";
  EXPECT_EQ(NewCommands(), Acks(2));
}

TEST_F(BookKeysTest, DownloadAsksForThePhonebookAgainWithEmptyBuffers) {
  Entry(0, u"Ann", u"123");
  // A letter is typed first, so the empty key at the end shows that the download dropped it.
  TapKey(10);
  TapKey(22);
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"bc1", "bd"}));
  EXPECT_EQ(Bt().Phonebook.PhonebookState, PhonebookBusy);
  EXPECT_EQ(Bt().Phonebook.PbShownText[0][0], 0);
  EXPECT_EQ(Bt().Phonebook.PbFirstField[0][0], 0);
  EXPECT_EQ(Key(), "");
}

TEST_F(BookKeysTest, ASecondTapOnARowTogglesItsFieldsOrStartsTheNameSearch) {
  Entry(0, u"Ann", u"123");
  Entry(1, u"Bob", u"456");
  // Bit r belongs to row r, so 0x02 marks row 1. A clear bit makes the second tap swap name and
  // number; a set one makes it search.
  Bt().Phonebook.PbRowFlags = 0x02;  // Bob has several numbers
  Tap(Phonebook(16));
  EXPECT_EQ(Bt().Pages.SelectedEntry, 16u);
  Tap(Phonebook(16));
  EXPECT_EQ(Bt().Phonebook.PbShownText[0][0], '1') << "Ann's row shows her number";
  EXPECT_EQ(Bt().Phonebook.PbSearchRows, 1);
  Bt().Views.SearchBusy = 0;
  Tap(Phonebook(16));
  EXPECT_EQ(Bt().Phonebook.PbShownText[0][0], 'A') << "and her name again";
  EXPECT_TRUE(NewLines().empty());

  Tap(Phonebook(17));
  Tap(Phonebook(17));
  // The name travels as UTF-16LE, six bytes after "bn". The explicit length of 8 keeps the string
  // from ending at its first zero byte.
  EXPECT_EQ(NewLines(), std::vector<std::string>{std::string("bnB\0o\0b\0", 8)});
  const PhonebookBuffers& pb = Bt().Phonebook;
  EXPECT_EQ(pb.PhonebookSearchMode, 1);
  // Bob has moved to row 0 with his number still empty, and row 1 is the next to be filled.
  EXPECT_EQ(pb.PbRowIndex, 1u);
  EXPECT_EQ(pb.PbShownText[0][0], 'B');
  EXPECT_EQ(pb.PbShownText[1][0], 0);
  EXPECT_EQ(pb.PbFirstField[0][0], 0);
  // Three taps on Ann's row and two on Bob's make five acknowledgements.
  EXPECT_EQ(NewCommands(), Acks(5));
}

TEST_F(BookKeysTest, TheCallKeyDialsTheSelectedRowsNumber) {
  Entry(2, u"Cy", u"");
  // The number is stored here as plain ASCII bytes, the form in which the call line is expected to
  // carry it.
  SetAscii(reinterpret_cast<char(&)[60]>(Bt().Phonebook.PbFirstField[2]), "0799");
  TapKey(21);
  EXPECT_TRUE(NewLines().empty()) << "no entry selected";
  Tap(Phonebook(18));
  Bt().Views.SearchBusy = 0;
  TapKey(21);
  // The number is padded with zeros to 40 bytes: 4 digits and 36 zeros.
  EXPECT_EQ(NewLines(), std::vector<std::string>{"fd0799" + std::string(36, '\0')});
  EXPECT_EQ(NewCommands(), Acks(3));
}

TEST_F(BookKeysTest, TheOptionsSendBeWithTheRowDigitOrBe0) {
  for (std::uint32_t row = 16; row <= 20; ++row) {
    Bt().Pages.SelectedEntry = row;
    TapKey(20);  // options
    // While the options are open, place 16 is an option and no longer the first row.
    Tap(Phonebook(16));  // the first option
    EXPECT_EQ(Bt().Pages.PhonebookOptionConfirm, 1u);
    Tap(Phonebook(21));  // yes
    // The digit counts from the first row, so entry 18 sends "be12".
    EXPECT_EQ(NewLines(), std::vector<std::string>{"be1" + std::string(1, static_cast<char>('0' + row - 16))});
    EXPECT_EQ(Bt().Pages.PhonebookOptions, 0u);
  }
  TapKey(20);
  // The second option sends its line without a row digit.
  Tap(Phonebook(17));
  Tap(Phonebook(21));
  EXPECT_EQ(NewLines(), std::vector<std::string>{"be0"});
  NewCommands();
  // The first option with no entry selected only acknowledges.
  TapKey(20);
  Tap(Phonebook(16));
  Tap(Phonebook(21));
  EXPECT_TRUE(NewLines().empty());
  EXPECT_EQ(NewCommands(), Acks(3));
  EXPECT_EQ(Bt().Pages.PhonebookOptions, 0u);
}

}  // namespace
}  // namespace bluetooth::testing
