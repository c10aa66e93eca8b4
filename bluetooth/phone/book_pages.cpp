// The phonebook page of the phone view: the tabs, the search field with the typed key, the empty and
// no-result notices, the fifteen letter keys in the language's letters, the label and the cursor;
// then the list, the options with their confirm box, or the busy notice with the total read so far.
#include "bluetooth/bt_skin.h"
#include "bluetooth/phone/phone_parts.h"
#include "bluetooth/screen_draw.h"

namespace bluetooth {
namespace {

// Key k answers to HighlightButton 9 + k, so the fifteen keys take ids 9 to 23.
constexpr std::uint32_t LETTER_KEYS = 15;
constexpr std::uint32_t FIRST_LETTER_ID = 9;
constexpr std::int32_t SEPARATOR_TOP = 250;
constexpr std::int32_t SEPARATOR_PITCH = 55;
constexpr std::int32_t BUSY_DX = -130, BUSY_DY = 90;

// Both lengths count because languages 5 and 6 keep the typed key in SearchKeyWide and the others
// keep it in SearchKey.
bool KeyTyped() {
  const PageState& p = Bt().Pages;
  return p.SearchKeyLength != 0 || p.SearchKeyWideLength != 0;
}

void DrawTabs(std::uint16_t* buffer) {
  const BtSkin& skin = Skin();
  const SkinIcon& tab7 = skin.Buttons1[6];
  switch (Bt().Pages.HighlightButton) {
    case 5: DrawFlashAt(buffer, skin.Flashes[11], 1, skin.Buttons1[4].x, skin.Buttons1[4].y); break;
    case 6: DrawIconAt(buffer, skin.Icons[22], skin.Buttons1[5].x, skin.Buttons1[5].y); break;
    case 8: DrawIcon(buffer, skin.Buttons1[7]); break;
    default:
      // When the name of the flash's fourth image marks it as absent, nothing is drawn over the
      // tab.
      if (!IsNoImage(skin.Flashes[11].Name[3])) DrawFlashAt(buffer, skin.Flashes[11], 3, tab7.x, tab7.y);
      break;
  }
}

void DrawSeparators(std::uint16_t* buffer) {
  const SkinIcon& separator = Skin().S3Icons[1];
  // The five lines stand at y 250, 305, 360, 415 and 470; only x comes from the skin.
  for (std::int32_t k = 0; k < 5; ++k) DrawIconAt(buffer, separator, separator.x, SEPARATOR_TOP + SEPARATOR_PITCH * k);
}

// The letter keys in the language's letters: the normal image and the first pressed-image flash.
void DrawLetterKeys(std::uint16_t* buffer, bool plain) {
  const BtSkin& skin = Skin();
  const std::uint32_t language = Bt().TextLanguage;
  // Ids start at 9, so a highlight of 0 matches no key and a plain paint shows none pressed.
  const std::uint32_t highlight = plain ? 0 : Bt().Pages.HighlightButton;
  // A negative firstIcon leaves the keys on the images of S3Buttons1 itself. Languages 5 and 6
  // take fifteen icons in a row from S3Icons instead, language 5 from one of two sets by
  // LetterCase. Position always comes from S3Buttons1.
  int firstIcon = -1;
  std::uint32_t firstFlash = 0;
  if (language == 5) {
    firstIcon = Bt().Pages.LetterCase == 0 ? 6 : 36;
    firstFlash = Bt().Pages.LetterCase == 0 ? 3 : 9;
  } else if (language == 6) {
    firstIcon = 21;
    firstFlash = 6;
  }
  for (std::uint32_t k = 0; k < LETTER_KEYS; ++k) {
    const SkinIcon& key = skin.S3Buttons1[k];
    if (highlight == k + FIRST_LETTER_ID) {
      // A flash holds six key images, so fifteen keys span three flashes. Key 8 is image 2 of the
      // second one: 8 / 6 = 1, 8 % 6 = 2.
      DrawFlashAt(buffer, skin.S3Flashes[firstFlash + k / 6], static_cast<int>(k % 6), key.x, key.y);
    } else if (firstIcon >= 0) {
      DrawIconAt(buffer, skin.S3Icons[static_cast<std::size_t>(firstIcon) + k], key.x, key.y);
    } else {
      DrawIcon(buffer, key);
    }
  }
}

void DrawLabel(std::uint16_t* buffer) {
  const SkinIcon& place = Skin().S3Buttons1[13];
  // The label takes the rectangle of letter key 13, so it has to be drawn after the letter keys or
  // that key would cover it.
  DrawSlot(buffer, {place.x, place.y, place.x + place.width, place.y + place.height}, 1, BOOK_LABEL_SLOT);
}

// Besides drawing the cursor, this ends the busy phase of a search. With SearchBusy at 0 the
// cursor stands still while a key is typed; during a search it blinks.
void DrawCursor(std::uint16_t* buffer) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  std::uint32_t& busy = bt.Views.SearchBusy;
  const bool typed = KeyTyped();
  bool shown = false;
  if (busy == 0) {
    shown = typed;
  } else if (bt.Phonebook.PhonebookState == PhonebookNoResult) {
    // The counter is raised before the test: from 0, calls 2, 4 and 6 show the cursor, and the
    // eighth ends the busy phase and starts the count again.
    if (++p.CursorBlink % 8 == 0) {
      busy = 0;
      p.CursorBlink = 0;
    } else {
      shown = typed && p.CursorBlink % 2 == 0;
    }
  } else if (bt.Phonebook.PhonebookState == PhonebookPagesReady && !typed) {
    busy = 0;
    // A zero here makes PrepareRows copy and render the rows again, and the zeroed BlinkCounter
    // starts its two-frame count from the beginning.
    p.RowTexturesBuilt = 0;
    p.BlinkCounter = 0;
  } else if (typed) {
    shown = ++p.CursorBlink % 2 == 0;
    // Going back to 0 after each shown frame keeps the counter between 0 and 1, so the cursor is
    // on every second call.
    if (shown) p.CursorBlink = 0;
  }
  if (shown) DrawIcon(buffer, Skin().S3Buttons1[15]);
}

void DrawOptions(std::uint16_t* buffer) {
  const BtSkin& skin = Skin();
  const PageState& p = Bt().Pages;
  DrawSeparators(buffer);
  // The option number is also the index of its image in S3Buttons1.
  if (p.PhonebookOption == 16 || p.PhonebookOption == 17) {
    const SkinIcon& option = skin.S3Buttons1[p.PhonebookOption];
    DrawIconAt(buffer, option, option.x, option.y + p.ListScrollOffset);
  }
  for (int j = 0; j < 3; ++j) {
    const SkinIcon& place = skin.S3Buttons1[16 + static_cast<std::size_t>(j)];
    // With the options open, the first three row slots hold the option texts that
    // PreparePhonebookTexts renders there.
    DrawSlot(buffer, {place.x, place.y + 10, place.x + 200, place.y + 65}, 0, BOOK_FIRST_ROW_SLOT + j);
  }
  if (p.PhonebookOptionConfirm != 1) return;
  const SkinIcon& box = skin.Icons[8];
  DrawIcon(buffer, box);
  for (std::uint32_t j = 0; j < 2; ++j) {
    const SkinIcon& answer = skin.S3Buttons1[21 + j];
    // The two answers have ids 31 and 32; the highlighted one is replaced by the pressed image at
    // its own place.
    DrawIconAt(buffer, p.HighlightButton == 31 + j ? skin.S3Icons[3] : answer, answer.x, answer.y);
  }
  // The question borrows the search key's slot, which is why the key is not drawn while the
  // options are open.
  DrawSlot(buffer, {box.x, box.y, box.x + 386, box.y + 220}, 1, BOOK_KEY_SLOT);
  for (std::uint32_t j = 0; j < 2; ++j) {
    const SkinIcon& answer = skin.S3Buttons1[21 + j];
    DrawSlot(buffer, {answer.x, answer.y, answer.x + 176, answer.y + 56}, 1, BOOK_FIRST_ANSWER_SLOT + static_cast<int>(j));
  }
}

void DrawBusyNotice(std::uint16_t* buffer) {
  const BtSkin& skin = Skin();
  const SkinIcon& box = skin.Icons[21];
  DrawIconAt(buffer, box, box.x + BUSY_DX, box.y + BUSY_DY);
  DrawBusyFrame(buffer, BUSY_DX, BUSY_DY);
  const SkinText& place = skin.Texts[14];
  const std::int32_t x = place.x + BUSY_DX;
  const PixRect first = TextBox(x, place.y + BUSY_DY, 0, 14);
  // The total stands 30 pixels below the first line: offset 120 against BUSY_DY, which is 90.
  const PixRect second = TextBox(x, place.y + 120, 0, 14);
  DrawSlot(buffer, {x, first.top, place.x + 74, first.bottom}, 1, NOTICE_SLOT);
  DrawSlot(buffer, {x, second.top, place.x + 74, second.bottom}, 1, SECOND_NOTICE_SLOT);
  // Raised on each busy paint, so the page keeps being redrawn while the phonebook is read.
  Bt().RedrawFlag = 1;
}

// The first paint shows the fixed parts alone: no highlight, typed key, cursor, notice or rows.
// Those follow with the later paints.
void DrawFirstPaint(std::uint16_t* buffer) {
  const BtSkin& skin = Skin();
  if (!IsNoImage(skin.Buttons1[6].Name)) DrawIcon(buffer, skin.Buttons1[6]);
  DrawIcon(buffer, skin.S3Icons[0]);
  DrawLetterKeys(buffer, true);
  DrawLabel(buffer);
  DrawSeparators(buffer);
}

}  // namespace

void DrawPhonebookPage(std::uint16_t* buffer, bool firstPaint) {
  if (firstPaint) {
    DrawFirstPaint(buffer);
    return;
  }
  BtState& bt = Bt();
  const PageState& p = bt.Pages;
  const BtSkin& skin = Skin();
  const std::uint8_t state = bt.Phonebook.PhonebookState;
  DrawTabs(buffer);
  const SkinIcon& field = skin.S3Icons[0];
  DrawIcon(buffer, field);
  if (KeyTyped() && p.PhonebookOptions == 0) {
    DrawSlot(buffer, {field.x + 68, field.y, field.x + 468, field.y + 70}, bt.TextLanguage == 6 ? 2 : 1, BOOK_KEY_SLOT);
  }
  // PhonebookNoticeShown matches the state once PrepareNotice has rendered the text; drawing
  // earlier would show whatever the slot held before. The no-result notice also waits until the
  // search is no longer busy.
  if ((state == PhonebookEmpty && p.PhonebookNoticeShown == PhonebookEmpty) ||
      (state == PhonebookNoResult && p.PhonebookNoticeShown == PhonebookNoResult && bt.Views.SearchBusy == 0)) {
    const SkinIcon& first = skin.S3Buttons1[16];
    DrawSlot(buffer, TextBox(first.x, first.y + 118, 280, 2), 1, BOOK_NOTICE_SLOT);
  }
  if (state != PhonebookPagesReady) DrawSeparators(buffer);
  DrawLetterKeys(buffer, false);
  DrawLabel(buffer);
  DrawCursor(buffer);
  if (state == PhonebookPagesReady && p.PhonebookOptions == 0) {
    DrawPhonebookList(buffer);
  } else if (state == PhonebookPagesReady) {
    DrawOptions(buffer);
  } else if (state == PhonebookBusy) {
    DrawBusyNotice(buffer);
  }
}

}  // namespace bluetooth
