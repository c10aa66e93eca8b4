/*
 * Turns a key press on the phonebook page into an edited search key, a command to the module or a
 * cleared page. PhonebookKey sorts the ids; LetterKey and Erase then work on one of two key
 * buffers, bytes for Latin or UTF-16LE for Russian and Hebrew, as WideKey tells from the language.
 * Typing sends no search line: it stamps LastLetterTick and raises SearchBusy, and the list shows
 * no rows while that is set. LetterTapCount, LastLetterKey and LastLetterTick together decide
 * whether the next press replaces the last letter or adds one.
 */
#include "bluetooth/phone/book_keys.h"

#include <cstring>
#include <string_view>

#include "bluetooth/bt_state.h"
#include "bluetooth/module/phonebook_replies.h"
#include "bluetooth/touch/touch_steps.h"
#include "platform/kernel/clock.h"

namespace bluetooth {
namespace {

// A second press of the same key after 999 ms still changes the last letter; after 1000 ms it adds
// a new one.
constexpr std::uint32_t TAP_WINDOW_MS = 1000;
constexpr std::uint32_t RUSSIAN = 5;
constexpr std::uint32_t HEBREW = 6;
constexpr std::uint32_t CASE_KEY = 18;

// The cycles of keys 9-19 (digits 1-9, *, 0): the letters first, the key's digit last.
constexpr std::u16string_view LATIN[] = {u"1", u"ABC2", u"DEF3", u"GHI4", u"JKL5", u"MNO6", u"PQRS7", u"TUV8", u"WXYZ9", u"*", u"0"};
// These rows hold letters without the digit, which comes with the Latin cycle appended by
// KeyCycle. All three tables need eleven entries in the same key order, as one index serves them
// all.
constexpr std::u16string_view CYRILLIC[] = {
    u"1", u"\u0410\u0411\u0412\u0413", u"\u0414\u0415\u0416\u0417", u"\u0418\u0419\u041A\u041B",
    u"\u041C\u041D\u041E\u041F", u"\u0420\u0421\u0422\u0423", u"\u0424\u0425\u0426\u0427",
    u"\u0428\u0429\u042A\u042B", u"\u042C\u042D\u042E\u042F", u"*", u"0"};
constexpr std::u16string_view HEBREW_LETTERS[] = {
    u"1", u"\u05D3\u05D4\u05D5", u"\u05D0\u05D1\u05D2", u"\u05DE\u05DD\u05E0\u05DF",
    u"\u05D9\u05DB\u05DA\u05DC", u"\u05D6\u05D7\u05D8", u"\u05E8\u05E9\u05EA",
    u"\u05E6\u05E5\u05E7", u"\u05E1\u05E2\u05E4\u05E3", u"*", u"0"};

bool WideKey() { return Bt().TextLanguage == RUSSIAN || Bt().TextLanguage == HEBREW; }

// The cycle of key `id` in the language: the script's letters, then the Latin letters and the digit
// (Russian and Hebrew), or the Latin letters and the digit.
std::u16string KeyCycle(std::uint32_t id) {
  // The id must be 9-19, which PhonebookKey checks; anything else would index outside the tables.
  // Key 10 in Hebrew gives three letters and then ABC2, a cycle of seven.
  const std::size_t k = id - 9;
  const std::uint32_t language = Bt().TextLanguage;
  const std::u16string_view latin = LATIN[k];
  if (language != RUSSIAN && language != HEBREW) return std::u16string(latin);
  std::u16string cycle(language == RUSSIAN ? CYRILLIC[k] : HEBREW_LETTERS[k]);
  // Keys 1, * and 0 have a single character in each table, so it is taken once; appending would
  // make the first two presses look the same.
  if (latin.size() > 1) cycle += latin;  // keys with letters: the script's, the Latin ones and the digit
  else cycle = latin;
  if (language == RUSSIAN && Bt().Pages.LetterCase == 1) {
    for (char16_t& c : cycle) {
      // Adding 0x20 takes U+0410 to U+0430. The result lies outside A-Z, so the next test leaves
      // it alone, and digits fall in neither range.
      if (c >= u'\u0410' && c <= u'\u042F') c = static_cast<char16_t>(c + 0x20);
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
  }
  return cycle;
}

bool SearchKeyEmpty() {
  const PageState& p = Bt().Pages;
  return WideKey() ? p.SearchKeyWideLength == 0 : p.SearchKeyLength == 0;
}

// With replaceLast the key must not be empty, or the 8-bit length would wrap round. Without it
// there must be room for one more character. LetterKey sees to both.
void PutLetter(char16_t c, bool replaceLast) {
  PageState& p = Bt().Pages;
  if (WideKey()) {
    if (replaceLast) p.SearchKeyWideLength = static_cast<std::uint8_t>(p.SearchKeyWideLength - 2);
    p.SearchKeyWide[p.SearchKeyWideLength] = static_cast<std::uint8_t>(c & 0xFF);
    p.SearchKeyWide[p.SearchKeyWideLength + 1] = static_cast<std::uint8_t>(c >> 8);
    p.SearchKeyWideLength = static_cast<std::uint8_t>(p.SearchKeyWideLength + 2);
  } else {
    if (replaceLast) --p.SearchKeyLength;
    p.SearchKey[p.SearchKeyLength] = static_cast<char>(c);
    ++p.SearchKeyLength;
  }
}

void LetterKey(std::uint32_t id) {
  PageState& p = Bt().Pages;
  const std::u16string cycle = KeyCycle(id);
  const std::uint32_t now = kernel::TickCount();
  // The count is 1 after the first press, so it is also the index of the next character: on ABC2
  // the presses give A, B, C, 2 and A again. The unsigned difference stays right when the tick
  // counter wraps.
  if (p.LastLetterKey == id && p.LetterTapCount != 0 && !SearchKeyEmpty() && now - p.LastLetterTick < TAP_WINDOW_MS) {
    PutLetter(cycle[p.LetterTapCount % cycle.size()], true);
    ++p.LetterTapCount;
  } else {
    p.LetterTapCount = 1;
    // A full key is five characters, 10 bytes or 5. The sixth letter empties both buffers and
    // begins a new key.
    if (WideKey() ? p.SearchKeyWideLength > 8 : p.SearchKeyLength > 4) {
      std::memset(p.SearchKey, 0, sizeof p.SearchKey);
      std::memset(p.SearchKeyWide, 0, sizeof p.SearchKeyWide);
      p.SearchKeyLength = 0;
      p.SearchKeyWideLength = 0;
    }
    PutLetter(cycle[0], false);
  }
  p.LastLetterKey = id;
  p.LastLetterTick = now;
  Bt().Views.SearchBusy = 1;
  p.SelectedEntry = 0;
}

void ClearSearchKeyOfLanguage() {
  PageState& p = Bt().Pages;
  if (WideKey()) {
    std::memset(p.SearchKeyWide, 0, sizeof p.SearchKeyWide);
    p.SearchKeyWideLength = 0;
  } else {
    std::memset(p.SearchKey, 0, sizeof p.SearchKey);
    p.SearchKeyLength = 0;
  }
}

void Download() {
  BtState& bt = Bt();
  PhonebookBuffers& pb = bt.Phonebook;
  Acknowledge();
  SendLine("bc1");
  pb.PhonebookAsked = 0;
  SendLine("bd");
  // From here on PhonebookKey takes no letters and opens no options until the state changes.
  pb.PhonebookState = PhonebookBusy;
  std::memset(pb.PhonebookTotal, 0, sizeof pb.PhonebookTotal);
  pb.PbSearchRows = 0;
  pb.PbRowFlags = 0;
  std::memset(pb.PbSecondField, 0, sizeof pb.PbSecondField);
  std::memset(pb.PbFirstField, 0, sizeof pb.PbFirstField);
  std::memset(pb.PbShownText, 0, sizeof pb.PbShownText);
  bt.Pages.RowTexturesBuilt = 0;
  bt.Pages.SelectedEntry = 0;
  bt.Views.SearchBusy = 0;
  ClearSearchKeyOfLanguage();
}

void RowResets() {
  BtState& bt = Bt();
  bt.Pages.SelectedEntry = 0;
  bt.Pages.RowTexturesBuilt = 0;
  bt.Views.SearchBusy = 0;
  bt.Pages.BlinkCounter = 0;
}

// One press undoes one thing, the first that applies: the open options, the module's search list,
// the marked search rows, and only then the last character of the key.
void Erase() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  PhonebookBuffers& pb = bt.Phonebook;
  if (p.PhonebookOptions) {
    p.PhonebookOptions = 0;
    p.RowTexturesBuilt = 0;
    Acknowledge();
    return;
  }
  if (pb.PhonebookSearchMode) {
    Acknowledge();
    ClearPhonebookBuffers();
    // The same line as RequestPage sends, with a 2 where that has the direction digit.
    SendLine(pb.PhonebookSource == 0 ? "br025" : "br125");
    RowResets();
    return;
  }
  if (pb.PbSearchRows != 0) {
    // Finds the lowest marked row: a mask of 4 gives n = 2. If no bit belongs to a row, n ends at
    // PB_ROWS and nothing is copied.
    std::size_t n = 0;
    while (n < PB_ROWS && !(pb.PbSearchRows & (1u << n))) ++n;
    Acknowledge();
    pb.PbSearchRows = 0;
    if (n < PB_ROWS) std::memcpy(pb.PbShownText[n], pb.PbSecondField[n], PB_FIELD_BYTES);
    RowResets();
    return;
  }
  if (p.SearchKeyLength == 0 && p.SearchKeyWideLength == 0) {
    p.LetterTapCount = 0;
    p.BlinkCounter = 0;
    p.LastLetterKey = 0;
    bt.Views.SearchBusy = 0;
    Acknowledge();
    return;
  }
  const bool wide = WideKey();
  if (wide) {
    // The length can be 0 here when only the other alphabet's buffer holds text, so it is tested
    // before the subtraction. From 6 bytes it goes to 4, and bytes 4 and 5 are zeroed.
    if (p.SearchKeyWideLength >= 2) p.SearchKeyWideLength = static_cast<std::uint8_t>(p.SearchKeyWideLength - 2);
    p.SearchKeyWide[p.SearchKeyWideLength] = 0;
    p.SearchKeyWide[p.SearchKeyWideLength + 1] = 0;
  } else {
    if (p.SearchKeyLength > 0) --p.SearchKeyLength;
    p.SearchKey[p.SearchKeyLength] = 0;
  }
  p.LetterTapCount = 0;
  if (SearchKeyEmpty()) {
    p.LastLetterKey = 0;
    Acknowledge();
    SendLine("bs");
    ClearPhonebookBuffers();
    pb.PhonebookSource = 0;
    RowResets();
  } else {
    // No letter key has the id 23, so the next letter is added even when it is the key pressed
    // before the erase.
    p.LastLetterKey = 23;
    p.LastLetterTick = kernel::TickCount();
    bt.Views.SearchBusy = 1;
    p.SelectedEntry = 0;
    Acknowledge();
    if (!wide) p.BlinkCounter = 0;
  }
}

}  // namespace

void PhonebookKey(std::uint32_t id) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  PhonebookBuffers& pb = bt.Phonebook;
  const bool ready = pb.PhonebookState == PhonebookPagesReady;
  if (id >= 9 && id <= 19) {
    // In Russian this key switches the case in any phonebook state and never types its *.
    if (id == CASE_KEY && bt.TextLanguage == RUSSIAN) {
      p.LetterCase = p.LetterCase == 0 ? 1 : 0;
    } else if (ready || pb.PhonebookState == PhonebookNoResult) {
      LetterKey(id);
    }
    Acknowledge();
    return;
  }
  switch (id) {
    case 20:
      if (ready) {
        p.PhonebookOptions = 1;
        p.PhonebookOption = 0;
        p.PhonebookOptionConfirm = 0;
      }
      if (ready || pb.PhonebookState != PhonebookBusy) Acknowledge();
      p.BlinkCounter = 0;
      break;
    case 21:
      Acknowledge();
      // Ids 16-20 are the rows 0-4 of the page, so entry 18 dials the first field of row 2.
      if (ready && p.SelectedEntry >= 16 && p.SelectedEntry <= 20) {
        char number[FAVOURITE_BYTES];
        std::memcpy(number, pb.PbFirstField[p.SelectedEntry - 16], sizeof number);
        DialNumberText(number);
      }
      break;
    case 22: Download(); break;
    case 23: Erase(); break;
    default: break;
  }
}

}  // namespace bluetooth
