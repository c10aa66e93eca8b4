// The phonebook page's texts: the title and label (with the busy notice and total while the phone
// reads its phonebook), the search key, the options' question and answers, the empty and no-result
// notices, and the five rows, rendered on two frames in a row once they change; and the letter search
// sent 2.5 s after the last letter tap.
#include <cstdio>
#include <cstring>

#include "bluetooth/bt_skin.h"
#include "bluetooth/phone/book_rows.h"
#include "bluetooth/phone/phone_parts.h"
#include "bluetooth/phone/phone_text.h"
#include "bluetooth/screen_draw.h"
#include "bluetooth/touch/touch_steps.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/code_page.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t SEARCH_DELAY_MS = 2500;
// Counted in bytes: five UTF-16 units.
constexpr std::size_t WIDE_KEY_BYTES = 10;

// Decides both which key buffer is read and which search command is sent, so rendering and sending
// have to use the same test.
bool WideLetters() { return Bt().TextLanguage == 5 || Bt().TextLanguage == 6; }

void RenderTitleAndLabel(const SkinText& titleRecord) {
  RenderSlot(TITLE_SLOT, titleRecord, TitleWithName(38));
  RenderSlot(BOOK_LABEL_SLOT, Skin().Texts[16], LanguageText(60));
}

// An empty key leaves the slot as it was; DrawPhonebookPage checks the lengths too and does not
// draw the old text.
void RenderSearchKey() {
  const PageState& p = Bt().Pages;
  if (WideLetters()) {
    if (p.SearchKeyWideLength != 0) RenderSlot(BOOK_KEY_SLOT, Skin().Texts[2], Utf16Field(p.SearchKeyWide, WIDE_KEY_BYTES));
    return;
  }
  if (p.SearchKeyLength == 0) return;
  // The extra zeroed unit terminates the text even when the key has all its letters.
  char16_t key[SEARCH_KEY_LETTERS + 1] = {};
  MByteToWChar(p.SearchKey, key, static_cast<int>(std::min<std::size_t>(p.SearchKeyLength, SEARCH_KEY_LETTERS)));
  RenderSlot(BOOK_KEY_SLOT, Skin().Texts[2], key);
}

void RenderRows(const std::uint8_t (&rows)[PB_ROWS][PB_FIELD_BYTES]) {
  const std::uint8_t searchRows = Bt().Phonebook.PbSearchRows;
  for (std::size_t i = 0; i < PB_ROWS; ++i) {
    RenderSlot(BOOK_FIRST_ROW_SLOT + static_cast<int>(i), Skin().Texts[16], ShownRowText(ReadBookRow(rows, searchRows, i)));
  }
  RenderSlot(BOOK_MORE_SLOT, Skin().Texts[2], u"...");
}

// A notice of PhonebookState 2 or 3, rendered on every third frame until it is.
void PrepareNotice(std::uint32_t state, int text) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  if (p.PhonebookNoticeShown == state) return;
  bt.Views.SearchBusy = 0;
  // Starting from 0, the counter skips two calls and renders on the third.
  if (p.BlinkCounter++ % 3 != 2) return;
  RenderSlot(BOOK_NOTICE_SLOT, Skin().Texts[2], LanguageText(text));
  p.BlinkCounter = 0;
  p.PhonebookNoticeShown = state;
}

void PrepareRows() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  std::uint32_t& busy = bt.Views.SearchBusy;
  // After the letter search is sent LastLetterKey is 0, and the busy phase then lasts until the
  // fourth call. The zeroed counter lets the row rendering below begin in that same call.
  if (p.LastLetterKey == 0 && busy == 1 && ++p.BlinkCounter % 4 == 0) {
    busy = 0;
    p.BlinkCounter = 0;
  }
  const auto& shown = bt.Phonebook.PbShownText;
  if (p.RowTexturesBuilt == 0 && busy == 0) {
    // The rows are rendered from this copy, so the comparison below can tell when newer text has
    // arrived.
    std::memcpy(p.PhonebookRowCache, shown, sizeof p.PhonebookRowCache);
    RenderRows(p.PhonebookRowCache);
    // The rows count as built once they were rendered on two frames in a row.
    if (p.BlinkCounter++ % 2 == 1) {
      p.BlinkCounter = 0;
      p.RowTexturesBuilt = 1;
      busy = 0;
    }
  }
  // A change is picked up only while the list is at rest, so the rows are not rendered anew in the
  // middle of a scroll. It takes effect on the next call.
  if (p.ListScrollOffset == 0 && p.RowTexturesBuilt == 1 && std::memcmp(p.PhonebookRowCache, shown, sizeof shown) != 0) {
    p.RowTexturesBuilt = 0;
    busy = 0;
  }
}

}  // namespace

// Every condition must hold in the same call: link up, no call, phonebook page with pages or no
// result, options closed, a key typed and the delay passed. Otherwise nothing changes and the
// search stays pending.
void RunDelayedLetterSearch() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const std::uint8_t state = bt.Phonebook.PhonebookState;
  if (!LinkUp() || CallUp() || bt.PhonePage != PhonebookPage || (state != PhonebookPagesReady && state != PhonebookNoResult) ||
      p.LastLetterKey == 0 || p.PhonebookOptions != 0 || (p.SearchKeyLength == 0 && p.SearchKeyWideLength == 0) ||
      kernel::TickCount() - p.LastLetterTick <= SEARCH_DELAY_MS) {
    return;
  }
  Acknowledge();
  if (WideLetters()) {
    // n counts bytes and moves by whole units, so three letters send 6 bytes.
    std::size_t n = 0;
    while (n < WIDE_KEY_BYTES && p.SearchKeyWide[n] != 0) n += 2;
    SendLineWith("bF", p.SearchKeyWide, n);
  } else {
    std::size_t n = 0;
    while (n < SEARCH_KEY_LETTERS && p.SearchKey[n] != 0) ++n;
    SendLineWith("bf", p.SearchKey, n);
  }
  p.LetterTapCount = 0;
  p.SelectedEntry = 0;
  // This is what makes the search go out once per series of taps: a zero LastLetterKey fails the
  // test above until another letter is tapped. It also lets PrepareRows count down the busy phase.
  p.LastLetterKey = 0;
  p.RowTexturesBuilt = 0;
}

// TextureSet remembers which title set is in the slots, so title and label are rendered on a
// change of set or on first paint. The search key and the busy total are rendered on every call. A
// first paint returns early and leaves the frame counters alone.
void PreparePhonebookTexts(bool firstPaint) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const BtSkin& skin = Skin();
  const PhonebookBuffers& pb = bt.Phonebook;
  const std::uint8_t state = pb.PhonebookState;
  std::uint32_t& textures = bt.Views.TextureSet;
  if (state == PhonebookBusy) {
    if (firstPaint || textures != TexturesPhonebookBusy) {
      RenderTitleAndLabel(firstPaint ? skin.Texts[1] : skin.Texts[13]);
      RenderSlot(NOTICE_SLOT, skin.Texts[14], LanguageText(31));
      textures = TexturesPhonebookBusy;
    }
    char total[8];
    // The total comes high byte first: bytes 1 and 44 give 300. Two bytes reach at most 65535,
    // which fits the buffer with its terminator.
    std::snprintf(total, sizeof total, "%d", pb.PhonebookTotal[0] << 8 | pb.PhonebookTotal[1]);
    RenderSlot(SECOND_NOTICE_SLOT, skin.Texts[15], std::u16string(total, total + std::strlen(total)));
  } else if (firstPaint || textures != TexturesPhonebookTitle) {
    RenderTitleAndLabel(firstPaint ? skin.Texts[1] : skin.Texts[13]);
    textures = TexturesPhonebookTitle;
  }
  // Has to run before the confirm question below, which goes into the same slot and must be the
  // text that remains.
  RenderSearchKey();
  if (firstPaint) {
    if (state == PhonebookEmpty) RenderSlot(BOOK_NOTICE_SLOT, skin.Texts[2], LanguageText(36));
    if (state == PhonebookPagesReady && p.PhonebookOptions == 0) RenderRows(pb.PbShownText);
    return;
  }
  if (state == PhonebookPagesReady && p.PhonebookOptions == 1 && p.PhonebookOptionConfirm == 1) {
    // The question is language text 25 + the option; an option far out of range shows none.
    const int question = p.PhonebookOption < 100 ? 25 + static_cast<int>(p.PhonebookOption) : -1;
    RenderSlot(BOOK_KEY_SLOT, skin.Texts[16], LanguageText(question) + u" ?");
    RenderSlot(BOOK_FIRST_ANSWER_SLOT, skin.Texts[16], LanguageText(44));
    RenderSlot(BOOK_FIRST_ANSWER_SLOT + 1, skin.Texts[16], LanguageText(45));
  }
  if (state == PhonebookEmpty) {
    PrepareNotice(PhonebookEmpty, 36);
  } else if (state == PhonebookNoResult) {
    PrepareNotice(PhonebookNoResult, 46);
  } else if (state == PhonebookPagesReady) {
    // Forgets an earlier notice, so the next empty or no-result state renders its text again.
    p.PhonebookNoticeShown = PhonebookPagesReady;
  }
  if (state != PhonebookPagesReady) return;
  if (p.PhonebookOptions == 0) {
    PrepareRows();
  } else {
    // These overwrite the first three phonebook rows; PrepareRows renders those again when
    // RowTexturesBuilt is 0.
    for (int j = 0; j < 3; ++j) RenderSlot(BOOK_FIRST_ROW_SLOT + j, skin.Texts[16], LanguageText(41 + j));
  }
}

}  // namespace bluetooth
