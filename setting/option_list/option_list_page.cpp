/*
 * Draws a settings page of three rows and turns pen input into commands. Each paint first works
 * out the lock from the status flags, then draws either the closed list or, while PopupNumber is
 * set, the chooser for the second row. Drawing also drives the animation: a paint moves ListExtent
 * one step and ListPhase from sliding rows (0) to growing panel (1) to open (2). Texts become
 * numbered texture slots at the first paint; later drawing picks them by slot. Pen down notes an
 * id, release finds one under the pen, and the button action acts.
 */
#include "setting/option_list/option_list_page.h"

#include <initializer_list>
#include <string>

#include "framework/app_state.h"
#include "framework/skin_text_texture.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/backup.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/button_rects.h"
#include "setting/clock_text.h"
#include "setting/command_tables.h"
#include "setting/general_state.h"
#include "setting/home_skin.h"
#include "setting/popup_panel.h"
#include "setting/screen_paint.h"
#include "setting/setting_objects.h"
#include "setting/setting_state.h"
#include "setting/sound_page_frame.h"
#include "setting/text_table.h"

namespace setting {
namespace {

constexpr int CLOCK_SLOT = 0;
constexpr int OFF_SLOT = 20, ON_SLOT = 21;
constexpr std::uint16_t BLACK = 0;
constexpr std::size_t OPTION_ON_ENTRY = 0;       // [C6 01]
constexpr std::size_t OPTION_SECOND_ENTRY = 15;  // [C6 30]

struct OptionListState {
  SharedWord<std::uint32_t> ListPhase;
  // In phase 0 the pixels the rows have moved down, in phase 1 the pixels the panel has grown at
  // its top and at its bottom.
  SharedWord<std::int32_t> ListExtent;
  SharedWord<std::uint32_t> OptionLock;
  SharedWord<std::uint8_t> ClockHour{0xFF};
  SharedWord<std::uint8_t> ClockMinute{0xFF};
};

OptionListState& Option() {
  static OptionListState state;
  return state;
}

const OptionListSectionRecords& Section() { return Skin().OptionListSection; }
const GeneralSectionRecords& General2() { return Skin().GeneralSection; }

bool RowZeroOn() { return Status().Byte32 != 0; }
// Locked when all three choices are flagged in bits 0 to 2 and Flags11 bit 0 is clear; with
// Flags26 at 0x07 and that bit set the page stays unlocked.
bool LockFromFlags() { return (Status().Flags26 & 0x07) == 0x07 && !(Status().Flags11 & 1); }

void ResetMotion() {
  Option().ListExtent = 0;
  Option().ListPhase = 0;
  Touch().OptionListMotion = 0;
}

void Close() { General().PopupNumber = 0; }

void Make(const SkinText& style, const char16_t* text, int flags, int slot, int width = 100) {
  DD_ReleaseTexture(slot);
  CreateTextTextureWidth(style, text, flags, slot, width);
}

void RenderClock() {
  const std::uint8_t hour = Status().HourByte, minute = Status().Minute;
  const std::u16string text = ClockText(hour, minute);
  Make(General2().Text[0], text.c_str(), 1, CLOCK_SLOT);
  // Kept with the same five-bit cut that DrawOptionListPage compares with; a stored 0x25 would
  // never equal 5, and the texture would be made anew at each paint.
  Option().ClockHour = static_cast<std::uint8_t>(hour & 0x1F);
  Option().ClockMinute = minute;
}

// Some texts are made twice, with flags 1 and flags 0: slots 6 to 8 and 14 to 16, 3 and 17, 24 and
// 27 share their text. The 0 form is drawn where a choice is flagged or row 0 is off.
void RenderTexts() {
  RenderClock();
  const auto& text = Section().Text;
  for (int k = 1; k <= 13; ++k) Make(text[static_cast<std::size_t>(k - 1)], nullptr, 1, k);
  for (int k = 0; k < 3; ++k) Make(text[static_cast<std::size_t>(5 + k)], nullptr, 0, 14 + k);
  Make(text[2], nullptr, 0, 17);
  Make(text[13], nullptr, 1, 19);
  Make(General2().Text[46], nullptr, 1, OFF_SLOT);
  Make(General2().Text[47], nullptr, 1, ON_SLOT);
  Make(text[10], nullptr, 1, 22);
  const std::u16string rowTwo = EntryText(176);
  Make(text[10], rowTwo.c_str(), 1, 24);
  Make(text[10], rowTwo.c_str(), 0, 27);
  const std::uint32_t language = Screens().ConfigCopy.LanguageIndex;
  const std::u16string notice = EntryText(177);
  Make(text[10], notice.c_str(), 1, 25, language == 1 || language == 5 ? 85 : 100);
  const std::u16string second = EntryText(178);
  Make(text[10], second.c_str(), 1, 26);
}

int ChoiceThreeSlot() { return (Status().Flags11 & 1) ? 22 : 8; }

// Row 1's value while the chooser is shown (phases 0 and 1).
int ChooserValueSlot() {
  switch (Status().Byte34) {
    case 1:
      return 6;
    case 2:
      return 7;
    case 3:
      return ChoiceThreeSlot();
    default:
      return 19;
  }
}

// Unlike in the chooser, the lock comes first, and a Byte34 outside 1..3 shows slot 13 unless it
// is 0xFF; the chooser shows 19 for all of these.
int ClosedValueSlot() {
  if (Option().OptionLock) return 13;
  switch (Status().Byte34) {
    case 1:
      return 6;
    case 2:
      return 7;
    case 3:
      return ChoiceThreeSlot();
    case 0xFF:
      return 19;
    default:
      return 13;
  }
}

int RowTwoNameSlot() { return RowZeroOn() && !Option().OptionLock ? 24 : 27; }

void DrawName(std::uint16_t* buffer, int row, std::int32_t d, int slot) {
  const SkinText& t = General2().Text[static_cast<std::size_t>(7 + row)];
  DD_DrawTexture(buffer, {t.x, t.y + d, t.x + 100, t.y + d + t.FontSize}, pixbase::kPlaceAtCorner, slot);
}

void DrawValue(std::uint16_t* buffer, int row, std::int32_t d, int slot) {
  const SkinText& t = General2().Text[static_cast<std::size_t>(7 + row)];
  const std::int32_t x = General2().Text[row == 1 ? 8 : 7].x;
  const std::int32_t top = t.y + d - 6;
  DD_DrawTexture(buffer, {x + 386, top, x + 586, top + t.FontSize + 28}, pixbase::kPlaceCentred, slot);
}

void DrawRowBackgrounds(std::uint16_t* buffer, std::int32_t dy) {
  const SkinIcon& row = General2().Icon[1];
  for (int k = 0; k < 4; ++k) DrawImage(buffer, row.Name, row.x, row.y + dy + 80 * k);
}

void DrawAllValues(std::uint16_t* buffer, std::int32_t d) {
  DrawValue(buffer, 0, d, RowZeroOn() ? ON_SLOT : OFF_SLOT);
  DrawValue(buffer, 2, d, (Status().Flags30 & 0x04) ? ON_SLOT : OFF_SLOT);
  DrawValue(buffer, 1, d, ChooserValueSlot());
}

void DrawClosed(std::uint16_t* buffer) {
  DrawRowBackgrounds(buffer, 0);
  DrawName(buffer, 0, 0, 2);
  DrawName(buffer, 1, 0, RowZeroOn() ? 3 : 17);
  DrawName(buffer, 2, 0, RowTwoNameSlot());
  DrawValue(buffer, 0, 0, RowZeroOn() ? ON_SLOT : OFF_SLOT);
  if (RowZeroOn()) {
    DrawValue(buffer, 2, 0, (Status().Flags30 & 0x04) ? ON_SLOT : OFF_SLOT);
    DrawValue(buffer, 1, 0, ClosedValueSlot());
  }
  if (Option().OptionLock) {
    const SkinFlash& box = General2().Flash[2];
    DrawImage(buffer, box.Name[0], box.x, box.y);
    DD_DrawTexture(buffer, {box.x - 8, box.y, box.x + 392, box.y + 260}, pixbase::kPlaceCentred, 25);
    DD_DrawTexture(buffer, {box.x, box.y + 36, box.x + 400, box.y + 296}, pixbase::kPlaceCentred, 26);
  }
  // A paint of the closed list sets the animation back, so the next opening starts with phase 0
  // and extent 0; button 4 opens without a reset of its own and needs this.
  ResetMotion();
}

// Gives the first step above e, so the steps must be in rising order: with 40, 60, 70 an e of 40
// gives 60. Past the last step e comes back unchanged.
std::int32_t StepUp(std::initializer_list<std::int32_t> steps, std::int32_t e) {
  for (const std::int32_t v : steps) {
    if (v > e) return v;
  }
  return e;
}

// The rows as phase 0 leaves them. The names sit 80 lower, while the backgrounds, which repeat
// every 80 pixels, are back at their usual places after a shift of one whole row.
void DrawMovedRows(std::uint16_t* buffer, bool values) {
  DrawRowBackgrounds(buffer, 0);
  const SkinIcon& place = General2().Button1[11];
  DrawImage(buffer, General2().Button1[9].Name, place.x, place.y);
  DrawName(buffer, 0, 80, 2);
  DrawName(buffer, 1, 80, 3);
  DrawName(buffer, 2, 80, 24);
  if (values) DrawAllValues(buffer, 80);
}

int ChoiceSlot(int i) {
  const std::uint8_t unavailable = Status().Flags26;
  if (unavailable & (1 << i)) return 14 + i;
  return i == 0 ? 6 : i == 1 ? 7 : ChoiceThreeSlot();
}

void DrawChoice(std::uint16_t* buffer, int i, std::int32_t top) {
  const std::int32_t x3 = General2().Icon[3].x;
  DD_DrawTexture(buffer, {x3 + 20, top, x3 + 250, top + 80}, pixbase::kPlaceAtCorner, ChoiceSlot(i));
  const SkinFlag& mark = General2().Flag[2];
  DrawImage(buffer, Status().Byte34 == i + 1 ? mark.Name1 : mark.Name0, x3 + 160, top - 3);
}

void DrawChooser(std::uint16_t* buffer) {
  OptionListState& o = Option();
  const SkinIcon& top = General2().Icon[3];
  const SkinIcon& bottom = General2().Icon[4];
  if (o.ListPhase == 0) {
    std::int32_t e = o.ListExtent;
    // The extents drawn are 40, 60, 70, 75 and 80. Finding 75 from the paint before makes this the
    // last step, so the phase moves on and the extent starts again at 0 for the panel.
    if (e == 75) {
      e = 80;
      o.ListPhase = 1;
    } else {
      e = StepUp({40, 60, 70, 75, 80}, e);
    }
    const SkinIcon& row = General2().Icon[1];
    for (int k = 0; k < 4; ++k) DrawImage(buffer, row.Name, row.x, row.y - 80 + e + 80 * k);
    const SkinIcon& moved = General2().Button1[10];
    DrawImage(buffer, moved.Name, moved.x, moved.y + e);
    DrawName(buffer, 0, e, 2);
    DrawName(buffer, 1, e, 3);
    DrawName(buffer, 2, e, RowTwoNameSlot());
    DrawAllValues(buffer, e);
    o.ListExtent = o.ListPhase == 1 ? 0 : e;
    Touch().OptionListMotion = 0;
  } else if (o.ListPhase == 1) {
    DrawMovedRows(buffer, true);
    std::int32_t e = o.ListExtent;
    // The panel grows through 60, 96, 120, 140 and 159; one more paint at 159 then sets phase 2,
    // from which the choices can be tapped.
    if (e == 159) {
      o.ListPhase = 2;
    } else {
      e = StepUp({60, 96, 120, 140, 159}, e);
    }
    o.ListExtent = e;
    DrawPopupPanel(buffer, General2().Icon[3], General2().Icon[4], e);
    for (int j = 0; j < 4; ++j) {
      if (top.y - e + 80 * j < bottom.y + e) DrawImage(buffer, General2().Icon[15].Name, top.x + 2, top.y - e + 80 * j + 74);
    }
    for (int i = 0; i < 3; ++i) {
      const std::int32_t at = top.y - e + 22 + 80 * i;
      // Choices move with the panel's upper edge, and one is left out until its full 80 pixels fit
      // above the lower edge.
      if (at + 80 <= bottom.y + e) DrawChoice(buffer, i, at);
    }
  } else {
    DrawMovedRows(buffer, false);
    DrawPopupPanel(buffer, General2().Icon[3], General2().Icon[4], 159);
    DD_BrushRect(buffer, {bottom.x + 224, 94, bottom.x + 228, 451}, BLACK);
    // The strips above and below the list are saved before the highlight, lines and choices are
    // drawn and put back afterwards, so what runs over the edge is covered again.
    DD_SaveBackupImg(buffer, {top.x, 0, 230, 85}, 0);
    DD_SaveBackupImg(buffer, {top.x, 476, 230, 4}, 1);
    TouchState& t = Touch();
    if (t.HighlightId >= 8 && t.HighlightId <= 12) {
      DrawImage(buffer, General2().Button1[15].Name, top.x + 2, top.y + 80 * static_cast<std::int32_t>(t.HighlightId) - 804);
      if (!t.PenIsDown) t.HighlightId = 0;
    }
    for (int j = 0; j < 4; ++j) DrawImage(buffer, General2().Icon[15].Name, top.x + 2, top.y - 85 + 80 * j);
    // The offsets are those of phase 1 at extent 159, so nothing jumps: 22 - 159 = -137 here and
    // 74 - 159 = -85 for the lines.
    for (int i = 0; i < 3; ++i) DrawChoice(buffer, i, top.y - 137 + 80 * i);
    DD_DrawBackupImg(buffer, 0);
    DD_DrawBackupImg(buffer, 1);
  }
  Screens().RedrawFlag = 1;
}

void DrawTitleBar(std::uint16_t* buffer) {
  TouchState& t = Touch();
  if (General().PopupNumber == 0) {
    Touch().OptionListMotion = 0;
    if (t.HighlightId >= 3 && t.HighlightId <= 5) {
      const SkinIcon& place = General2().Button1[6 + t.HighlightId];
      DrawImage(buffer, General2().Button1[9].Name, place.x, place.y);
    }
  }
  DrawIconAt(buffer, Skin().SoundSection.Icon[0]);
  DrawImage(buffer, General2().Icon[0].Name, 0, 0);
  for (const std::uint32_t id : {1u, 2u}) {
    const SkinIcon& place = General2().Button1[id - 1];
    DrawImage(buffer, t.HighlightId == id ? General2().Flash[0].Name[id - 1] : place.Name, place.x, place.y);
  }
  DrawIconAt(buffer, Section().Icon[0]);
  const SkinText& title = Section().Text[0];
  DD_DrawTexture(buffer, {title.x, title.y, title.x + 100, title.y + title.FontSize}, pixbase::kPlaceAtCorner, 1);
}

bool InRect(int rect, PenPoint p) { return PointInRect(ButtonRects().OptionListRects[static_cast<std::size_t>(rect)], p.x, p.y); }

int FirstRect(int first, int last, PenPoint p) {
  for (int k = first; k <= last; ++k) {
    if (InRect(k, p)) return k;
  }
  return -1;
}

// True once the animation has ended, so choices take no taps while the panel is still growing;
// OptionChooserShown is true from the opening on.
bool ChooserOpen() { return General().PopupNumber == 1 && Option().ListPhase == 2; }

void Open() { General().PopupNumber = 1; }

}  // namespace

bool OptionChooserShown() { return General().PopupNumber == 1; }
std::uint32_t OptionChooserPhase() { return Option().ListPhase; }
bool OptionListLocked() { return Option().OptionLock != 0; }

void DrawOptionListPage() {
  const ScreenPaint paint = BeginScreenPaint(SCREEN_OPTION_LIST);
  OptionListState& o = Option();
  // The lock is settled before anything is drawn, because it closes the chooser and so decides
  // which list this paint shows.
  o.OptionLock = LockFromFlags() ? 1 : 0;
  if (o.OptionLock) Close();
  if (paint.firstPaint) {
    Close();
    ResetMotion();
    RenderTexts();
  } else if (o.ClockHour != (Status().HourByte & 0x1F) || o.ClockMinute != Status().Minute) {
    RenderClock();
  }
  std::uint16_t* buffer = paint.buffer;
  Bg_DrawUiObject(buffer, Objects().BackgroundBuffer);
  DrawTitleBar(buffer);
  if (General().PopupNumber == 0) {
    DrawClosed(buffer);
  } else {
    DrawChooser(buffer);
  }
  // Cleared after the drawing, so a tap that ends before this paint still shows its highlight
  // once.
  if (!Touch().PenIsDown) Touch().HighlightId = 0;
  const SkinText& clock = General2().Text[0];
  DD_DrawTexture(buffer, {clock.x, clock.y - 6, clock.x + 100, clock.y - 6 + clock.FontSize}, pixbase::kPlaceAtCorner, CLOCK_SLOT);
  EndScreenPaint(paint);
}

void OptionListPenDown() {
  TouchState& t = Touch();
  const PenPoint p = App().LastPenPoint.load();
  const int rect = FirstRect(0, 4, p);
  // Rects count from 0 and ids from 1: rect 3 is row 1 and needs row 0 on and no lock, rect 4 is
  // row 2 and needs row 0 on. A refused press leaves PressedId as it was.
  const bool refused = (rect == 3 && Option().OptionLock) || ((rect == 3 || rect == 4) && !RowZeroOn());
  if (rect >= 0 && !refused) t.PressedId = t.HighlightId = static_cast<std::uint32_t>(rect + 1);
  if (ChooserOpen()) {
    const int choice = FirstRect(7, 9, p);
    if (choice >= 0) t.PressedId = t.HighlightId = static_cast<std::uint32_t>(choice + 1);
  }
}

std::uint32_t OptionListRelease() {
  const PenPoint p = App().LastPenPoint.load();
  std::uint32_t id = static_cast<std::uint32_t>(FirstRect(0, 6, p) + 1);
  if (ChooserOpen()) {
    const int choice = FirstRect(7, 11, p);
    if (choice >= 0) id = static_cast<std::uint32_t>(choice + 1);
    const std::uint32_t pressed = Touch().PressedId;
    // A release on the button that was pressed is left to OptionListButtonAction, which closes the
    // chooser itself for the rows; closing here too would send the empty press twice.
    if (!(id == pressed && id != 0)) {
      const auto& rects = ButtonRects().OptionListRects;
      const HitRect beside = {rects[2].left, rects[2].top, rects[7].left, rects[6].bottom};
      if (PointInRect(beside, p.x, p.y)) {
        Close();
        SendTableCommand(KeyCommands, KEY_EMPTY_PRESS);
      }
    }
  }
  return id;
}

void OptionListButtonAction(std::uint32_t id) {
  const bool shown = OptionChooserShown();
  switch (id) {
    case 1:
      SendTableCommand(KeyCommands, 1);
      break;
    case 2:
      SendTableCommand(KeyCommands, 0);
      break;
    case 3:
    case 4:
    case 5:
      if (shown) {
        Close();
        SendTableCommand(KeyCommands, KEY_EMPTY_PRESS);
      } else if (id == 3) {
        if (!Option().OptionLock && !RowZeroOn()) {
          Open();
          ResetMotion();
        }
        SendTableCommand(OptionListCommands, OPTION_ON_ENTRY);
      } else if (id == 4) {
        Open();
        SendTableCommand(KeyCommands, KEY_EMPTY_PRESS);
      } else {
        SendTableCommand(OptionListCommands, OPTION_SECOND_ENTRY);
      }
      break;
    case 8:
    case 9:
    case 10:
      SendOptionListCommand(1, static_cast<std::uint8_t>(id - 7));
      break;
    default:
      break;
  }
}

void SendOptionListCommand(std::uint8_t mode, std::uint8_t item) {
  // Anything but mode 1 with items 1 to 3 is dropped, which also keeps the index into ENTRIES
  // inside the table.
  if (mode != 1 || item < 1 || item > 3) return;
  // Not in item order: item 2 takes entry 13 and item 3 entry 12.
  constexpr std::size_t ENTRIES[] = {11, 13, 12};  // [C6 21], [C6 23], [C6 22]
  Close();
  SendTableCommand(OptionListCommands, ENTRIES[item - 1]);
}

}  // namespace setting
