/*
 * Paints the page, finds which button lies under the pen and turns a released button into a
 * command. DrawMarkedKeysPage builds the text textures on the first paint, draws the parts both
 * views share and goes on to the normal or the level view by PageSubMode. Pen-down and release run
 * the same HitTest, so a button answers both by one set of rules, but only the pen-down sets
 * highlights. MarkedKeysButtonAction sends the command and changes the view or the question, which
 * the next paint then shows. Marks, lock, status and level are only read here, from
 * MarkedKeysData, so a tap never changes them directly.
 */
#include "setting/level_keys/marked_keys_page.h"

#include <array>
#include <cstdio>
#include <string>

#include "framework/app_state.h"
#include "framework/skin_text_texture.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/alpha_blend.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/button_rects.h"
#include "setting/clock_text.h"
#include "setting/command_tables.h"
#include "setting/general_state.h"
#include "setting/home_skin.h"
#include "setting/screen_paint.h"
#include "setting/setting_state.h"
#include "setting/sound_page_frame.h"
#include "setting/text_table.h"

namespace setting {
namespace {

// Texture slots are shared out by hand and must not overlap: 0 the clock, 1 to 13 the normal view,
// 14 to 19 the lock notice, 20 to 24 the question, 25 to 27 the level view.
constexpr int CLOCK_SLOT = 0;
// Bytes 0 to 5 before these are the first row's marks and 6 to 11 the second row's. Only bit 0 of
// the lock byte counts.
constexpr std::size_t LOCK_BYTE = 12, STATUS_BYTE = 13, STATUS_IMAGE_BYTE = 14, LEVEL_BYTE = 15;
constexpr std::uint32_t LEVEL_VIEW = 1;
// Left, top, right, bottom. This button is tested only in the level view and the next one only in
// the normal view, so each leads to the other view.
constexpr HitRect NORMAL_VIEW_BUTTON = {0, 90, 100, 188};   // id 18
constexpr HitRect LEVEL_VIEW_BUTTON = {0, 192, 100, 290};   // id 19
constexpr HitRect LEVEL_DOWN_BUTTON = {130, 328, 236, 398};  // id 21
constexpr HitRect LEVEL_UP_BUTTON = {572, 328, 678, 398};    // id 22

// The time now in the clock's texture. 0xFF can never equal an hour cut to five bits, so the clock
// counts as changed until it has been rendered once.
struct ClockShown {
  SharedWord<std::uint8_t> Hour{0xFF};
  SharedWord<std::uint8_t> Minute{0xFF};
};

ClockShown& Clock() {
  static ClockShown clock;
  return clock;
}

const MarkedKeysSectionRecords& Section() { return Skin().MarkedKeysSection; }

std::uint32_t Language() { return Screens().ConfigCopy.LanguageIndex; }
bool Locked() { return Data().MarkedKeysData[LOCK_BYTE] & 1; }
std::uint8_t StatusValue() { return Data().MarkedKeysData[STATUS_BYTE]; }

std::u16string Narrow(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// Releases the slot before filling it, so one slot can be rebuilt again and again, as the clock's
// is. The text pointer often belongs to a caller's local string and is good only during the call.
void Make(const SkinText& style, const std::u16string* text, int slot, int widthPercent = 100) {
  DD_ReleaseTexture(slot);
  CreateTextTextureWidth(style, text ? text->c_str() : nullptr, 0, slot, widthPercent);
}
void MakeEntry(const SkinText& style, std::size_t entry, int slot) {
  const std::u16string text = EntryText(entry);
  Make(style, &text, slot);
}

// Hour and minute are read once, so the text and the remembered time agree. The hour is kept
// without its upper three bits, as the page compares it: 0x8D is stored as 13. Storing the whole
// byte would rebuild the texture on every paint whenever an upper bit is set.
void RenderClock() {
  const std::uint8_t hour = Status().HourByte, minute = Status().Minute;
  const std::u16string text = ClockText(hour, minute);
  Make(Skin().GeneralSection.Text[0], &text, CLOCK_SLOT);
  Clock().Hour = static_cast<std::uint8_t>(hour & 0x1F);
  Clock().Minute = minute;
}

void RenderEntryTexts() {
  RenderClock();
  const auto& text = Section().Text;
  const std::uint32_t language = Language();
  Make(text[0], nullptr, 1);
  // Some languages get a smaller width percentage for this text and the one in slot 4: language 10
  // uses 80 here and 85 there.
  Make(text[1], nullptr, 2, language == 8 || language == 10 ? 80 : 100);
  Make(text[2], nullptr, 3);
  const int narrow = language == 5 ? 80 : (language == 9 || language == 10 || language == 11) ? 85 : 100;
  Make(text[3], nullptr, 4, narrow);
  MakeEntry(text[2], 145, 5);
  // Slots 6 to 10 take entries 155 to 159 in order. DrawStatusLine relies on this: 6 and 7 belong
  // to status 1, 8 and 9 to status 2, and 10 to status 3.
  for (int k = 0; k < 5; ++k) MakeEntry(text[5], static_cast<std::size_t>(155 + k), 6 + k);
  MakeEntry(text[5], 154, 11);
  // Slots 12 and 13 are filled for language 5 alone, so DrawStatusLine must draw them under the
  // same condition.
  if (language == 5) {
    MakeEntry(text[5], 180, 12);
    MakeEntry(text[5], 181, 13);
  }
}

// FLASH names numbered over the section's records, six a record.
const char16_t* FlashName(int n) {
  // Number 19, for example, is record 3, name 1. A number outside the records gives an empty name
  // instead of reading past the array.
  const auto& flash = Section().Flash;
  if (n < 0 || static_cast<std::size_t>(n) >= flash.size() * SKIN_FLASH_IMAGES) return u"";
  return flash[static_cast<std::size_t>(n) / SKIN_FLASH_IMAGES].Name[n % SKIN_FLASH_IMAGES];
}

void DrawTexture(std::uint16_t* buffer, int slot, PixRect rect, int placement) { DD_DrawTexture(buffer, rect, placement, slot); }

// Column i holds id 5 + i above id 11 + i. Image numbers run 0 to 5 and 6 to 11 for the two rows
// at rest, then 12 to 17 and 18 to 23 highlighted. Id 7 is i = 2: image 2 at rest, 14 highlighted,
// placed by Button1[6] and marked by byte 2.
void DrawItems(std::uint16_t* buffer) {
  const auto& button = Section().Button1;
  const SkinIcon& mark = Section().Icon[2];
  const std::uint32_t highlight = Touch().HighlightId;
  for (int i = 0; i < 6; ++i) {
    const SkinIcon& first = button[static_cast<std::size_t>(4 + i)];
    DrawImage(buffer, FlashName(highlight == static_cast<std::uint32_t>(5 + i) ? 12 + i : i), first.x, first.y);
    // The mark's own x and y are offsets from the item's corner, so one record serves all twelve
    // items. Only the value 1 shows a mark.
    if (Data().MarkedKeysData[static_cast<std::size_t>(i)] == 1) DrawImage(buffer, mark.Name, first.x + mark.x, first.y + mark.y);
    // Without feature bit 0 the second row loses ids 13 and 14, image and mark alike. HitTest
    // ignores the same two ids, and the two conditions must stay in step.
    const bool shown = FeatureBit(0) || (i != 2 && i != 3);
    if (!shown) continue;
    const SkinIcon& second = button[static_cast<std::size_t>(10 + i)];
    DrawImage(buffer, FlashName(highlight == static_cast<std::uint32_t>(11 + i) ? 18 + i : 6 + i), second.x, second.y);
    if (Data().MarkedKeysData[static_cast<std::size_t>(6 + i)] == 1) DrawImage(buffer, mark.Name, second.x + mark.x, second.y + mark.y);
  }
}

// The last released item's highlight: kept while the microcontroller works on it, then let go
// 400 ms after it reports status 1.
void UpdateItemHighlight() {
  TouchState& t = Touch();
  MarkedKeysState& m = MarkedKeys();
  if (t.PenIsDown) return;
  const std::uint32_t id = t.HighlightId;
  const bool item = id >= 5 && id <= 16;
  // With the pen up, only an item whose status is not yet 1 keeps its highlight here. The last
  // item is forgotten only when status is 1 and more than 400 ms have passed; at exactly 400 it
  // still stays.
  if (!(item && StatusValue() != 1)) {
    t.HighlightId = 0;
    if (StatusValue() == 1 && kernel::TickCount() - m.LastItemTick > ITEM_HOLD_MS) {
      m.LastItem = 0;
      m.LastItemHeld = 0;
      m.LastItemTick = 0;
    }
  }
  // Read after the block above, so an item just forgotten is not brought back. If id 6 was
  // released 300 ms ago and status is 1, the highlight was set to 0 above and returns to 6 here.
  // Id 5 fails the first test and comes back through LastItemHeld.
  const std::uint32_t last = m.LastItem;
  const std::uint32_t now = t.HighlightId;
  if ((last > 5 && now <= 5 && now != last) || (m.LastItemHeld && now == 0)) t.HighlightId = last;
  m.PageHighlight = 0;
}

// Status 1 and 2 each show a pair of texts, status 3 a text followed by an image or a second text,
// and other values show nothing.
void DrawStatusLine(std::uint16_t* buffer) {
  const auto& text = Section().Text;
  auto at = [](const SkinText& t) { return PixRect{t.x + 20, t.y + 14, t.x + 120, t.y + 58}; };
  const std::uint32_t language = Language();
  switch (StatusValue()) {
    case 1:
    case 2: {
      const int base = StatusValue() == 1 ? 6 : 8;
      DrawTexture(buffer, base, at(text[4]), pixbase::kPlaceAtCorner);
      DrawTexture(buffer, base + 1, at(text[5]), pixbase::kPlaceAtCorner);
      if (language == 5) {
        // The extra line of language 5 sits 40 pixels below the second text.
        DrawTexture(buffer, StatusValue() == 1 ? 12 : 13, {text[5].x + 20, text[5].y + 54, text[5].x + 120, text[5].y + 98},
                    pixbase::kPlaceAtCorner);
      }
      break;
    }
    case 3: {
      DrawTexture(buffer, 10, at(text[4]), pixbase::kPlaceAtCorner);
      // A and B give the x offset, per language, of what follows the first text: A for an image, B
      // for the text in slot 11. The last column is the fallback and is never compared, so
      // language 7 gets 50 in both, while language 8 gets 106 and 104.
      constexpr std::array<std::uint32_t, 11> LANGUAGES = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 0xFFFF};
      constexpr std::array<int, 11> A = {290, 112, 96, 96, 124, 96, 106, 50, 44, 120, 50};
      constexpr std::array<int, 11> B = {288, 108, 108, 108, 116, 102, 104, 44, 50, 116, 50};
      std::size_t column = LANGUAGES.size() - 1;
      for (std::size_t c = 0; c + 1 < LANGUAGES.size(); ++c) {
        if (LANGUAGES[c] == language) column = c;
      }
      const std::uint8_t v = Data().MarkedKeysData[STATUS_IMAGE_BYTE];
      // Value 8 has a text in place of an image. The others from 1 to 12 use images 24 to 35, all
      // placed by record 4, and 0 or anything above 12 adds nothing.
      if (v == 8) {
        DrawTexture(buffer, 11, {text[4].x + B[column], text[4].y + 14, text[4].x + B[column] + 100, text[4].y + 58},
                    pixbase::kPlaceAtCorner);
      } else if (v >= 1 && v <= 12) {
        const SkinFlash& place = Section().Flash[4];
        DrawImage(buffer, FlashName(23 + v), place.x + A[column], place.y);
      }
      break;
    }
    default:
      break;
  }
}

// Draws the box and then its lines from consecutive slots. Lines are 30 pixels apart in cells 50
// high, so neighbouring cells overlap by 20. With 0 lines only the box is drawn.
void DrawBox(std::uint16_t* buffer, int firstSlot, int lines) {
  const SkinFlash& box = Skin().GeneralSection.Flash[2];
  DrawImage(buffer, box.Name[0], box.x, box.y);
  for (int k = 0; k < lines; ++k) {
    DrawTexture(buffer, firstSlot + k, {box.x - 26, box.y + 26 + 30 * k, box.x + 432, box.y + 76 + 30 * k}, pixbase::kPlaceCentred);
  }
}

void DrawLockNotice(std::uint16_t* buffer) {
  MarkedKeysState& m = MarkedKeys();
  // Both 0 and 1 mean the notice's texts are not built. They have slots of their own, so building
  // them leaves the question's textures alone.
  if (m.PageTexts <= 1) {
    for (int k = 0; k < 6; ++k) Make(Section().Text[static_cast<std::size_t>(6 + k)], nullptr, 14 + k);
    m.PageTexts = 2;
  }
  DrawBox(buffer, 14, 6);
}

void DrawDialog(std::uint16_t* buffer) {
  MarkedKeysState& m = MarkedKeys();
  // Works on the whole screen as painted so far, so it has to come before the box and everything
  // on it.
  SW_Mem_AlphaBlend(buffer, nullptr, pixbase::kScreenWidth, pixbase::kScreenHeight, 16, 0);
  const SkinFlash& box = Skin().GeneralSection.Flash[2];
  // No lines yet: slots 20 to 22 may still be unbuilt at this point, and the loop at the end draws
  // them with the same spacing.
  DrawBox(buffer, 20, 0);
  const SkinFlag& pressed = Skin().GeneralSection.Flag[3];
  for (const std::uint32_t id : {MARKED_DIALOG_YES, MARKED_DIALOG_NO}) {
    // The buttons start 11 and 195 pixels from the box's left edge and are 180 wide and 58 high.
    // HitTest repeats these numbers, so a moved button must be changed there too.
    const int x = box.x + (id == MARKED_DIALOG_YES ? 11 : 195);
    DrawImage(buffer, m.PageHighlight == id ? pressed.Name1 : box.Name[1], x, box.y + 220);
  }
  if (!Touch().PenIsDown) m.PageHighlight = 0;
  if (m.PageTexts == 0) {
    for (int k = 0; k < 3; ++k) Make(Section().Text[static_cast<std::size_t>(12 + k)], nullptr, 20 + k);
    m.PageTexts = 1;
    MakeEntry(Skin().GeneralSection.Text[51], 121, 23);
    MakeEntry(Skin().GeneralSection.Text[51], 122, 24);
  }
  DrawTexture(buffer, 23, {box.x + 11, box.y + 220, box.x + 191, box.y + 278}, pixbase::kPlaceCentred);
  DrawTexture(buffer, 24, {box.x + 195, box.y + 220, box.x + 375, box.y + 278}, pixbase::kPlaceCentred);
  for (int k = 0; k < 3; ++k) {
    DrawTexture(buffer, 20 + k, {box.x - 26, box.y + 26 + 30 * k, box.x + 432, box.y + 76 + 30 * k}, pixbase::kPlaceCentred);
  }
}

void DrawNormalView(std::uint16_t* buffer) {
  const auto& text = Section().Text;
  const auto& flag = Section().Flag;
  DrawImage(buffer, flag[1].Name0, flag[1].x, flag[1].y);
  const SkinIcon& four = Section().Button1[3];
  DrawImage(buffer, MarkedKeys().PageHighlight == 4 ? flag[0].Name1 : flag[0].Name0, four.x, four.y);
  DrawItems(buffer);
  // Runs after the items are drawn, so a highlight dropped or restored here shows from the next
  // paint on.
  UpdateItemHighlight();
  const SkinText& title = Skin().GeneralSection.Text[1];
  DrawTexture(buffer, 1, {title.x, title.y - 6, title.x + 400, title.y + title.FontSize + 22}, pixbase::kPlaceAtCorner);
  DrawTexture(buffer, 2, {text[2].x - 16, text[1].y, text[2].x + 128, text[1].y + 100}, pixbase::kPlaceCentred);
  DrawTexture(buffer, 3, {text[2].x - 12, text[2].y, text[2].x + 132, text[2].y + 70}, pixbase::kPlaceCentred);
  DrawTexture(buffer, 4, {text[3].x + 20, text[3].y + 14, text[3].x + 120, text[3].y + 58}, pixbase::kPlaceAtCorner);
  DrawTexture(buffer, 5, {text[2].x + 8, text[2].y + 40, text[2].x + 112, text[2].y + 100}, pixbase::kPlaceCentred);
  DrawStatusLine(buffer);
  // The notice and then the question come last so that they lie over the page.
  if (Locked()) DrawLockNotice(buffer);
  if (MarkedKeys().PageDialog == 1) DrawDialog(buffer);
}

void DrawLevelView(std::uint16_t* buffer) {
  MarkedKeysState& m = MarkedKeys();
  const auto& text = Section().Text;
  const auto& icon = Section().Icon;
  // The two fixed texts are built on the first visit to this view and kept until the page state is
  // reset. The level's text below is rebuilt on each paint, since the level may change at any
  // time.
  if (m.SubModeTexts == 0) {
    Make(text[15], nullptr, 25);
    Make(text[16], nullptr, 26);
    m.SubModeTexts = 1;
  }
  const std::uint8_t u = Data().MarkedKeysData[LEVEL_BYTE];
  char number[16];
  // At least two digits, so level 7 becomes two spaces and 07. The largest byte, 255, still fits
  // the buffer.
  std::snprintf(number, sizeof number, "  %02d", u);
  const std::u16string level = EntryText(205) + Narrow(number);
  Make(text[16], &level, 27);
  DrawImage(buffer, Section().Flag[1].Name1, Section().Flag[1].x, Section().Flag[1].y);
  DrawImage(buffer, m.PageHighlight == 22 ? FlashName(19) : icon[8].Name, icon[3].x, icon[3].y);
  DrawIconAt(buffer, icon[3]);
  DrawImage(buffer, m.PageHighlight == 21 ? FlashName(19) : icon[8].Name, icon[4].x, icon[4].y);
  DrawIconAt(buffer, icon[4]);
  DrawIconAt(buffer, icon[5]);
  // Each level moves the marker by 46/3 pixels. Multiplying first keeps the rounding below one
  // pixel: level 2 is 15 to the right, level 4 is 46 and level 7 is 92. Level 0 lands 15 to the
  // left of the start.
  DrawImage(buffer, icon[6].Name, icon[6].x + (static_cast<int>(u) - 1) * 46 / 3, icon[6].y);
  const SkinText& title = Skin().GeneralSection.Text[1];
  DrawTexture(buffer, 25, {title.x, title.y - 6, title.x + 400, title.y + title.FontSize + 22}, pixbase::kPlaceAtCorner);
  DrawTexture(buffer, 26, {text[2].x - 16, text[1].y, text[2].x + 128, text[1].y + 100}, pixbase::kPlaceCentred);
  DrawTexture(buffer, 27, {130, 102, 680, 320}, pixbase::kPlaceCentred);
  // Cleared after drawing, so a tap that ends before this paint still shows its pressed look once.
  if (!Touch().PenIsDown && !(m.PageHighlight >= 3 && m.PageHighlight <= 19)) m.PageHighlight = 0;
}

// The id under the pen by the page's rules; with `press` the pen-down's highlights are set.
std::uint32_t HitTest(PenPoint p, bool press) {
  MarkedKeysState& m = MarkedKeys();
  TouchState& t = Touch();
  std::uint32_t found = 0;
  // A later match replaces an earlier one. On a release nothing but the returned id changes. On a
  // press the id goes either to the page's own highlight or to the shared one, and the drawing
  // code reads each button from the matching place.
  auto take = [&](std::uint32_t id, bool onPage) {
    found = id;
    if (!press) return;
    t.PressedId = id;
    if (onPage) {
      m.PageHighlight = id;
    } else {
      t.HighlightId = id;
    }
  };
  // While the question is up its two buttons are the only ones that answer; the early return shuts
  // off everything beneath it.
  if (m.PageDialog == 1) {
    const SkinFlash& box = Skin().GeneralSection.Flash[2];
    if (PointInRect({box.x + 11, box.y + 220, box.x + 191, box.y + 278}, p.x, p.y)) take(MARKED_DIALOG_YES, true);
    if (PointInRect({box.x + 195, box.y + 220, box.x + 375, box.y + 278}, p.x, p.y)) take(MARKED_DIALOG_NO, true);
    return found;
  }
  const bool levelView = m.PageSubMode == LEVEL_VIEW;
  const int rect = FindRect(ButtonRects().MarkedKeysRects, p.x, p.y);
  if (rect >= 0) {
    const std::uint32_t id = static_cast<std::uint32_t>(rect + 1);
    // The items are not drawn in the level view, so only the two title buttons are taken from the
    // table there.
    const bool tested = !levelView || id <= 2;
    const bool ignored = ((id == 13 || id == 14) && !FeatureBit(0)) || (id >= 3 && Locked());
    if (tested && !ignored) take(id, id == 4);
  }
  if (Locked()) return found;  // only the title buttons work on a locked page
  if (levelView) {
    // The same place as id 3, but in this view it counts as id 20 and sends a different command.
    const HitRect three = ButtonRects().MarkedKeysRects[2];
    if (PointInRect(NORMAL_VIEW_BUTTON, p.x, p.y)) take(18, true);
    if (PointInRect(three, p.x, p.y)) take(20, true);
    if (PointInRect(LEVEL_DOWN_BUTTON, p.x, p.y)) take(21, true);
    if (PointInRect(LEVEL_UP_BUTTON, p.x, p.y)) take(22, true);
  } else if (PointInRect(LEVEL_VIEW_BUTTON, p.x, p.y)) {
    take(19, true);
  }
  return found;
}

}  // namespace

MarkedKeysState& MarkedKeys() {
  static MarkedKeysState state;
  return state;
}

void DrawMarkedKeysPage() {
  if (Screens().LastDrawnScreen != SCREEN_MARKED_KEYS) {
    General().PopupNumber = 0;
    General().PopupState = 0;
  }
  const ScreenPaint paint = BeginScreenPaint(SCREEN_MARKED_KEYS);
  if (paint.firstPaint) {
    // Closes the question, returns to the normal view and marks the texts built on demand as
    // unbuilt. It must come before PageSubMode is read below, or the first paint would show the
    // view left open last time.
    MarkedKeys() = MarkedKeysState{};
    RenderEntryTexts();
  } else if (Clock().Hour != (Status().HourByte & 0x1F) || Clock().Minute != Status().Minute) {
    RenderClock();
  }
  std::uint16_t* buffer = paint.buffer;
  const bool levelView = MarkedKeys().PageSubMode == LEVEL_VIEW;
  DrawStaticBackground(buffer);
  for (std::uint32_t id : {1u, 2u}) {
    if (!DrawTitlePressedLook(buffer, Touch().HighlightId == id ? id : 0)) DrawIconAt(buffer, Skin().GeneralSection.Button1[id - 1]);
  }
  const auto& icon = Section().Icon;
  DrawImage(buffer, levelView ? icon[7].Name : icon[0].Name, icon[0].x, icon[0].y);
  DrawIconAt(buffer, icon[1]);
  const SkinIcon& three = Section().Button1[2];
  // One button with two ids: 3 is kept in the shared highlight and 20 in the page's own.
  const bool threePressed = Touch().HighlightId == 3 || MarkedKeys().PageHighlight == 20;
  DrawImage(buffer, threePressed ? Section().Flag[0].Name1 : Section().Flag[0].Name0, three.x, three.y);
  const SkinText& clock = Skin().GeneralSection.Text[0];
  DrawTexture(buffer, CLOCK_SLOT, {clock.x, clock.y - 6, clock.x + 100, clock.y - 6 + clock.FontSize}, pixbase::kPlaceAtCorner);
  if (levelView) {
    DrawLevelView(buffer);
  } else {
    DrawNormalView(buffer);
  }
  EndScreenPaint(paint);
}

void MarkedKeysPenDown() { HitTest(App().LastPenPoint.load(), true); }

// Tests the last pen point against the page as it is now and returns 0 when no button is there.
std::uint32_t MarkedKeysRelease() { return HitTest(App().LastPenPoint.load(), false); }

void MarkedKeysButtonAction(std::uint32_t id) {
  MarkedKeysState& m = MarkedKeys();
  // Starts the 400 ms hold for an item. Ids 1 to 4 drop the remembered item instead, so its
  // highlight is not brought back over theirs; higher ids leave it alone.
  if (id >= 5 && id <= 17) {
    m.LastItem = id;
    m.LastItemHeld = 1;
    m.LastItemTick = kernel::TickCount();
  } else if (id >= 1 && id <= 4) {
    m.LastItem = 0;
    m.LastItemHeld = 0;
  }
  switch (id) {
    case 1:
      SendTableCommand(KeyCommands, 1);
      return;
    case 2:
      SendTableCommand(KeyCommands, 0);
      return;
    case 3:
      SendTableCommand(MarkedKeyCommands, 0);
      return;
    case 4:
      m.PageDialog = 1;
      // Makes the next paint build the question's texts.
      m.PageTexts = 0;
      SendTableCommand(KeyCommands, KEY_STAY);
      return;
    case 18:
    case 19:
      m.PageSubMode = id == 19 ? LEVEL_VIEW : 0;
      SendTableCommand(KeyCommands, KEY_STAY);
      return;
    case 20:
      SendTableCommand(MarkedKeyCommands, 16);
      return;
    case 21:
      SendTableCommand(MarkedKeyCommands, 15);
      return;
    case 22:
      SendTableCommand(MarkedKeyCommands, 14);
      return;
    case MARKED_DIALOG_YES:
    case MARKED_DIALOG_NO:
      SendTableCommand(id == MARKED_DIALOG_YES ? MarkedKeyCommands : KeyCommands, id == MARKED_DIALOG_YES ? 1 : KEY_STAY);
      m.PageDialog = 0;
      m.PageTexts = 0;
      return;
    default:
      // Ids 5 to 16 use table entries 2 to 13, directly before the level commands at 14 and 15.
      if (id >= 5 && id <= 16) SendTableCommand(MarkedKeyCommands, id - 3);  // [C5 10]..[C5 1B]
      return;
  }
}

}  // namespace setting
