/*
 * Paints the hidden settings screen and turns pen input on it into commands for the
 * microcontroller and the launcher. Each paint reloads the command bytes from HiddenData, draws
 * the static layer, then either the scrolling list or the DVD Region popup, and asks for another
 * paint. Button ids are hit rectangle indexes plus one: a press sets the highlight, HiddenRelease
 * returns the id under the pen, and HiddenButtonAction acts on such an id. The list position lives
 * in state shared with other screens, so the first paint of a visit resets it.
 */
#include "setting/hidden/hidden_settings.h"

#include <cstdio>
#include <string>

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/skin_text_texture.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/backup.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/button_rects.h"
#include "setting/command_tables.h"
#include "setting/general_state.h"
#include "setting/home_skin.h"
#include "setting/kinetic_list.h"
#include "setting/launcher_notice.h"
#include "setting/popup_panel.h"
#include "setting/screen_paint.h"
#include "setting/setting_objects.h"
#include "setting/setting_state.h"
#include "setting/sound_page_frame.h"

namespace setting {
namespace {

constexpr std::uint8_t HIDDEN_GROUP = 0xF5;
// The slots are packed: eight names take 2 to 9 and seven digits 10 to 16, so one more name would
// overwrite the digit 0 unless FIRST_NUMBER_SLOT moves.
constexpr int FIRST_NAME_SLOT = 2;
constexpr int FIRST_NUMBER_SLOT = 10;
constexpr int OFF_SLOT = 23;  // TEXT 46's own text
constexpr int ON_SLOT = 24;   // TEXT 47's own text
constexpr std::uint8_t DVD_REGION_VALUES = 7;
constexpr std::uint16_t TEXT_BACKGROUND = 0x4208;

constexpr std::uint32_t POPUP_ROWS = 7;
constexpr std::uint8_t GPS_LAUNCHER_COMMAND = 0x04;  // LauncherCommand 0x104

constexpr std::array<const char16_t*, HIDDEN_ROWS> ROW_NAMES = {
    u"DVD Region", u"RDS Clock", u"Tuner TA", u"Blue tooth", u"Parking", u"DAB", u"ISDB-TV", u"GPS Auto start"};

// The HiddenCommand byte each row owns, and how its value shows: "on" for the rows shown with
// slot 23 when the value is not 0, "one" for those shown with slot 24 when it is 1.
constexpr std::array<std::size_t, HIDDEN_ROWS> ROW_BYTES = {1, 11, 2, 3, 4, 5, 6, 7};
// The two switch rules differ at 0, which gives slot 24 under NotZeroIs23 and slot 23 under
// OneIs24. A value of 2 gives slot 23 under both.
enum class Shown { Number, NotZeroIs23, OneIs24 };
constexpr std::array<Shown, HIDDEN_ROWS> ROW_SHOWN = {Shown::Number,      Shown::NotZeroIs23, Shown::OneIs24,
                                                      Shown::NotZeroIs23, Shown::NotZeroIs23, Shown::OneIs24,
                                                      Shown::OneIs24,     Shown::OneIs24};
constexpr std::size_t GPS_ROW = 7;

// Command holds the microcontroller message, group byte first. ListPhase is 0 while the list rows
// move down, 1 while the popup panel grows and 2 once it is open; ListExtent is the distance in
// pixels reached within phase 0 or 1.
struct HiddenScreenState {
  std::array<SharedWord<std::uint8_t>, HIDDEN_COMMAND_BYTES> Command;
  SharedWord<std::uint32_t> ListPhase;
  SharedWord<std::int32_t> ListExtent;
  SharedWord<std::uint32_t> PopupFirstRow{1};
  SharedWord<std::int32_t> PopupRowOffset;
  SharedWord<std::uint8_t> PopupGrabbed;
};

HiddenScreenState& Hidden() {
  static HiddenScreenState state;
  return state;
}

const GeneralSectionRecords& Section() { return Skin().GeneralSection; }

void StoreCommand(const HiddenCommandBytes& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) Hidden().Command[i] = bytes[i];
}

void WriteCommand() { WriteMcuCommand(CurrentHiddenCommand()); }

std::uint8_t Toggled(std::uint8_t value) { return value == 0 ? 1 : 0; }

void RenderTexts() {
  DD_SetTextureBgColor(TEXT_BACKGROUND);
  const SkinText& style = Section().Text[1];
  for (std::size_t r = 0; r < HIDDEN_ROWS; ++r) {
    CreateTextTexture(style, ROW_NAMES[r], 1, FIRST_NAME_SLOT + static_cast<int>(r));
  }
  for (int v = 0; v < DVD_REGION_VALUES; ++v) {
    const std::u16string number(1, static_cast<char16_t>(u'0' + v));
    CreateTextTexture(style, number.c_str(), 1, FIRST_NUMBER_SLOT + v);
  }
}

void RenderStateTexts() {
  CreateTextTexture(Section().Text[46], nullptr, 1, OFF_SLOT);
  CreateTextTexture(Section().Text[47], nullptr, 1, ON_SLOT);
}

// Other settings screens use the same list fields, so a leftover glide or popup must be cleared
// before the first kinetic step. Clearing StaticLayerSaved makes DrawStaticLayer build this
// screen's background instead of restoring a saved image.
void BeginVisit() {
  GeneralScreenState& g = General();
  TouchState& t = Touch();
  HiddenScreenState& h = Hidden();
  g.FirstRow = 1;
  g.RowCount = HIDDEN_ROWS;
  t.RowOffset = 0;
  g.DragDistance = 0;
  t.FlingSpeed = 0;
  g.DragVelocity = 0;
  g.PreviousVelocity = 0;
  g.SampleRunning = 0;
  t.DragCounter = 0;
  g.ListGrabbed = 0;
  t.HighlightId = 0;
  Screens().StaticLayerSaved = 0;
  h.ListPhase = 0;
  h.ListExtent = 0;
  g.SampleInterval = DEFAULT_SAMPLE_INTERVAL;
  g.PopupNumber = 0;
  h.PopupFirstRow = 1;
  h.PopupRowOffset = 0;
  h.PopupGrabbed = 0;
}

void DrawStaticLayer(std::uint16_t* buffer) {
  ScreenState& s = Screens();
  if (s.StaticLayerSaved) {
    DD_RestoreScreenImage(buffer);
    return;
  }
  const GeneralSectionRecords& g = Section();
  Bg_DrawUiObject(buffer, Objects().BackgroundBuffer);
  DrawImage(buffer, g.Icon[0].Name, 0, 0);
  DrawIconAt(buffer, g.Icon[2]);
  DrawIconAt(buffer, g.Button1[0]);
  DrawIconAt(buffer, g.Button1[1]);
  DrawIconAt(buffer, g.Icon[10]);
  if (s.FirstPaintDone) {
    DD_SaveScreenImage(buffer);
    s.StaticLayerSaved = 1;
  }
}

// The popup's own kinetic step: the shared list step run on the popup's first row, offset and grab.
void PopupKineticStep() {
  GeneralScreenState& g = General();
  TouchState& t = Touch();
  HiddenScreenState& h = Hidden();
  // KineticListStep works on the shared list fields, so the popup's position is lent to them for
  // the call and the list's own is put back afterwards. The velocity fields are not swapped; a
  // paint with the popup open skips the list's own step.
  const std::uint32_t firstRow = g.FirstRow, rowCount = g.RowCount;
  const std::uint8_t grabbed = g.ListGrabbed;
  const std::int32_t offset = t.RowOffset;
  g.FirstRow = h.PopupFirstRow.load();
  g.RowCount = POPUP_ROWS;
  g.ListGrabbed = h.PopupGrabbed.load();
  t.RowOffset = h.PopupRowOffset.load();
  KineticListStep(ListStepping::ByRows);
  h.PopupFirstRow = g.FirstRow.load();
  h.PopupRowOffset = t.RowOffset.load();
  h.PopupGrabbed = g.ListGrabbed.load();
  g.FirstRow = firstRow;
  g.RowCount = rowCount;
  g.ListGrabbed = grabbed;
  t.RowOffset = offset;
}

// `row` picks the name's texture and `k` its place on the screen: with FirstRow 3, row 2 is drawn
// at place 0.
void DrawName(std::uint16_t* buffer, std::size_t row, int k, std::int32_t dy) {
  if (row >= HIDDEN_ROWS) return;
  const SkinText& place = Section().Text[static_cast<std::size_t>(7 + k)];
  DD_DrawTexture(buffer, {place.x, place.y + dy, place.x + 100, place.y + dy + place.FontSize}, pixbase::kPlaceAtCorner,
                 FIRST_NAME_SLOT + static_cast<int>(row));
}

void DrawRows(std::uint16_t* buffer) {
  const GeneralSectionRecords& g = Section();
  TouchState& t = Touch();
  const std::int32_t offset = t.RowOffset;
  for (int o = 0; o < 4; ++o) {
    if (t.HighlightId == static_cast<std::uint32_t>(10 + o)) {
      const SkinIcon& at = g.Button1[static_cast<std::size_t>(9 + o)];
      DrawImage(buffer, g.Button1[9].Name, at.x, at.y + offset);
      // Cleared only after drawing, so a tap lifted before this paint still shows its pressed look
      // once.
      if (!t.PenIsDown) t.HighlightId = 0;
    }
    const std::int32_t y = g.Icon[1].y + offset + 80 * o;
    if (y > 85 && y < pixbase::kScreenHeight) DrawImage(buffer, g.Icon[1].Name, g.Icon[1].x, y);
  }
  const SkinText& t7 = g.Text[7];
  for (int k = 0; k < 5; ++k) {
    const std::size_t row = General().FirstRow - 1 + static_cast<std::size_t>(k);
    DrawName(buffer, row, k, offset);
    if (row >= HIDDEN_ROWS) continue;
    const int slot = HiddenValueSlot(row);
    if (slot < 0) continue;
    const std::int32_t top = t7.y + 80 * k + offset - 6;
    DD_DrawTexture(buffer, {t7.x + 386, top, t7.x + 586, top + t7.FontSize + 28}, pixbase::kPlaceCentred, slot);
  }
  // Any scroll left in the popup is dropped while the list shows, so the popup next opens with its
  // rows aligned.
  Hidden().PopupRowOffset = 0;
}

// Rows 0 to 4 are drawn without looking at FirstRow, because the popup opens from row 0, which is
// the top row when FirstRow is 1. At an `e` of 160 the names land exactly where DrawRowsMadeRoom
// puts them.
void DrawMovedRows(std::uint16_t* buffer, std::int32_t e) {
  const GeneralSectionRecords& g = Section();
  for (int n = 0; n < 3; ++n) DrawImage(buffer, g.Icon[1].Name, g.Icon[1].x, g.Icon[1].y - 80 + e + 80 * n);
  DrawImage(buffer, g.Button1[9].Name, g.Button1[9].x, g.Button1[9].y + e);
  for (int k = 0; k < 5; ++k) DrawName(buffer, static_cast<std::size_t>(k), k, e);
}

void DrawRowsMadeRoom(std::uint16_t* buffer) {
  const GeneralSectionRecords& g = Section();
  for (int n = 0; n < 3; ++n) DrawImage(buffer, g.Icon[1].Name, g.Icon[1].x, g.Icon[1].y + 80 + 80 * n);
  DrawImage(buffer, g.Button1[9].Name, g.Button1[11].x, g.Button1[11].y);
  for (int k = 0; k < 5; ++k) DrawName(buffer, static_cast<std::size_t>(k), k, 160);
}

void DrawPopupValue(std::uint16_t* buffer, int value, std::int32_t top) {
  const std::int32_t x3 = Section().Icon[3].x;
  DD_DrawTexture(buffer, {x3 + 20, top, x3 + 250, top + 80}, pixbase::kPlaceAtCorner, FIRST_NUMBER_SLOT + value);
  const SkinFlag& mark = Section().Flag[2];
  DrawImage(buffer, Hidden().Command[1] == value ? mark.Name1 : mark.Name0, x3 + 160, top - 3);
}

// Returns the first step above `e`, or `e` itself when none is left, so the steps must ascend:
// {60, 100, 128, 146} at 100 gives 128.
std::int32_t StepUp(std::initializer_list<std::int32_t> steps, std::int32_t e) {
  for (const std::int32_t v : steps) {
    if (v > e) return v;
  }
  return e;
}

// The opening advances one step a paint. Phase 0 moves the list by 60, 100, 128, 146 and then 160.
// Phase 1 opens the panel to 60, 96, 120, 140 and 159, then draws 159 once more as it switches to
// phase 2, where the popup can scroll.
void DrawPopup(std::uint16_t* buffer) {
  HiddenScreenState& h = Hidden();
  const SkinIcon& top = Section().Icon[3];
  const SkinIcon& bottom = Section().Icon[4];
  if (h.ListPhase == 0) {
    std::int32_t e = h.ListExtent;
    if (e >= 146) {
      h.ListPhase = 1;
      e = 160;
    } else {
      e = StepUp({60, 100, 128, 146}, e);
    }
    DrawMovedRows(buffer, e);
    h.ListExtent = h.ListPhase == 1 ? 0 : e;
  } else if (h.ListPhase == 1) {
    DrawRowsMadeRoom(buffer);
    std::int32_t e = h.ListExtent;
    if (e >= 159) {
      h.ListPhase = 2;
    } else {
      e = StepUp({60, 96, 120, 140, 159}, e);
    }
    h.ListExtent = e;
    DrawPopupPanel(buffer, Section().Icon[3], Section().Icon[4], e);
    for (int j = 0; j < 4; ++j) {
      if (80 * j + top.y - e < e + bottom.y) DrawImage(buffer, Section().Icon[15].Name, top.x + 2, top.y - e + 74 + 80 * j);
    }
    for (int j = 0; j < 5; ++j) {
      const std::int32_t at = top.y - e + 22 + 80 * j;
      // A value waits until all 80 pixels of its row fit above the limit that moves down as the
      // panel grows.
      if (at + 80 <= e + bottom.y) DrawPopupValue(buffer, j, at);
    }
  } else {
    DrawRowsMadeRoom(buffer);
    // 159 is where phase 1 ended, and the fixed offsets below continue from it: 22 - 159 = -137
    // for the values and 74 - 159 = -85 for the dividers.
    DrawPopupPanel(buffer, Section().Icon[3], Section().Icon[4], 159);
    PopupKineticStep();
    TouchState& t = Touch();
    if (t.HighlightId >= 15 && t.HighlightId <= 19) {
      DrawImage(buffer, Section().Button1[15].Name, top.x + 2, top.y - 164 + 80 * static_cast<std::int32_t>(t.HighlightId - 15));
      if (!t.PenIsDown) t.HighlightId = 0;
    }
    const std::int32_t offset = h.PopupRowOffset;
    // Rows shifted down leave a gap at the top, which an extra divider above covers; rows shifted
    // up need one more at the bottom.
    const int firstDivider = offset > 0 ? -1 : 0, lastDivider = offset < 0 ? 4 : 3;
    for (int j = firstDivider; j <= lastDivider; ++j) {
      DrawImage(buffer, Section().Icon[15].Name, top.x + 2, top.y - 85 + 80 * j + offset);
    }
    for (int j = 0; j < 5; ++j) {
      const int value = static_cast<int>(h.PopupFirstRow) - 1 + j;
      if (value < 0 || value >= DVD_REGION_VALUES) continue;
      DrawPopupValue(buffer, value, top.y - 137 + 80 * j + offset);
    }
  }
}

void DrawTopButtonsAndThumb(std::uint16_t* buffer) {
  TouchState& t = Touch();
  if (t.HighlightId == 1 || t.HighlightId == 2) {
    DrawTitlePressedLook(buffer, t.HighlightId);
    if (!t.PenIsDown) t.HighlightId = 0;
  }
  const SkinIcon& track = Section().Icon[10];
  const SkinIcon& thumb = Section().Icon[11];
  const std::int32_t first = static_cast<std::int32_t>(General().FirstRow);
  // With eight rows and five in view, FirstRow 1 to 4 puts the thumb at 0, 100, 200 and 300
  // pixels.
  DrawImage(buffer, thumb.Name, track.x + thumb.x, track.y + thumb.y + (first - 1) * 300 / (HIDDEN_ROWS - 5));
}

bool InRects(int first, int last, PenPoint p) {
  for (int k = first; k <= last; ++k) {
    if (PointInRect(ButtonRects().GeneralRects[static_cast<std::size_t>(k)], p.x, p.y)) return true;
  }
  return false;
}

int FirstRectOf(int first, int last, PenPoint p) {
  for (int k = first; k <= last; ++k) {
    if (PointInRect(ButtonRects().GeneralRects[static_cast<std::size_t>(k)], p.x, p.y)) return k;
  }
  return -1;
}

// Spans from the first rectangle's top left to the last one's bottom right, so a point in a gap
// between rows counts as inside. The rectangles must be stacked from top to bottom.
HitRect AreaOf(int first, int last) {
  const auto& rects = ButtonRects().GeneralRects;
  return {rects[static_cast<std::size_t>(first)].left, rects[static_cast<std::size_t>(first)].top,
          rects[static_cast<std::size_t>(last)].right, rects[static_cast<std::size_t>(last)].bottom};
}

// Meant for the switch rows: row 0 holds a number, and HiddenButtonAction opens the popup for it
// instead. A value other than 0 becomes 0, so a stored 2 toggles to 0.
void ToggleRow(std::size_t row) {
  HiddenScreenState& h = Hidden();
  const std::size_t byte = ROW_BYTES[row];
  const std::uint8_t value = Toggled(h.Command[byte]);
  h.Command[byte] = value;
  if (row == GPS_ROW) {
    // The launcher is told the same as the microcontroller: the flag follows the new value.
    std::uint32_t& flags = Screens().ConfigCopy.FlagWord;
    flags = value != 0 ? (flags | SYSFLAG_GPS_AUTO_START) : (flags & ~SYSFLAG_GPS_AUTO_START);
    SendSettingLauncherCommand(GPS_LAUNCHER_COMMAND, value);
  }
  WriteCommand();
}

}  // namespace

// The first seven data bytes become command bytes 1 to 7 and the eighth becomes byte 11, which
// ROW_BYTES assigns to RDS Clock. Bytes not filled here stay 0.
HiddenCommandBytes HiddenCommandFromData() {
  const auto& data = Data().HiddenData;
  HiddenCommandBytes bytes{};
  bytes[0] = HIDDEN_GROUP;
  for (std::size_t i = 0; i < 7; ++i) bytes[1 + i] = data[i];
  bytes[11] = data[7];
  return bytes;
}

HiddenCommandBytes CurrentHiddenCommand() {
  HiddenCommandBytes bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = Hidden().Command[i];
  return bytes;
}

// Returns -1 when there is nothing to draw: the row does not exist, or the region is 7 or more and
// has no digit texture. Region 3 gives slot 13.
int HiddenValueSlot(std::size_t row) {
  if (row >= HIDDEN_ROWS) return -1;
  const std::uint8_t value = Hidden().Command[ROW_BYTES[row]];
  switch (ROW_SHOWN[row]) {
    case Shown::Number:
      return value < DVD_REGION_VALUES ? FIRST_NUMBER_SLOT + value : -1;
    case Shown::NotZeroIs23:
      return value != 0 ? OFF_SLOT : ON_SLOT;
    case Shown::OneIs24:
      return value == 1 ? ON_SLOT : OFF_SLOT;
  }
  return -1;
}

bool HiddenPopupOpen() { return General().PopupNumber == 1; }
std::uint32_t HiddenPopupPhase() { return Hidden().ListPhase; }
std::uint32_t HiddenPopupFirstRow() { return Hidden().PopupFirstRow; }
void SetHiddenPopupFirstRow(std::uint32_t row) { Hidden().PopupFirstRow = row; }

void DrawHiddenSettings() {
  if (Screens().LastDrawnScreen != SCREEN_HIDDEN) Hidden().ListPhase = 0;
  const ScreenPaint paint = BeginScreenPaint(SCREEN_HIDDEN);
  if (paint.firstPaint) BeginVisit();
  // Reloaded in every paint, so the rows show what HiddenData holds; a value changed by the pen
  // stays visible only once that data carries it too.
  StoreCommand(HiddenCommandFromData());
  if (paint.firstPaint) {
    RenderTexts();
    RenderStateTexts();
  }
  std::uint16_t* buffer = paint.buffer;
  DrawStaticLayer(buffer);
  if (!HiddenPopupOpen()) KineticListStep(ListStepping::ByRows);
  const std::int32_t icon1x = Section().Icon[1].x;
  // The strip above y 85 is saved before the rows are drawn and put back after them, which hides
  // rows that scrolled up into it.
  DD_SaveBackupImg(buffer, {icon1x, 0, pixbase::kScreenWidth - icon1x, 85}, 0);
  if (HiddenPopupOpen()) {
    DrawPopup(buffer);
  } else {
    DrawRows(buffer);
  }
  DD_DrawBackupImg(buffer, 0);
  DrawTopButtonsAndThumb(buffer);
  EndScreenPaint(paint, false);  // the hidden settings show no status overlay
  // Set in every paint, so glides, popup steps and new data appear without a trigger of their own.
  Screens().RedrawFlag = 1;
}

void HiddenPenDown() {
  TouchState& t = Touch();
  GeneralScreenState& g = General();
  const PenPoint p = App().LastPenPoint.load();
  const int k = FirstRectOf(0, 13, p);
  const bool inPopupRows = InRects(14, 18, p);
  // Rectangles 0 to 3 leave the popup open, and so does a press that hits none of the first
  // fourteen, where `k` is -1.
  if (HiddenPopupOpen() && k > 3 && !inPopupRows) {
    g.PopupNumber = 0;
    Hidden().ListExtent = 0;
    SendTableCommand(KeyCommands, KEY_STAY);
  } else if (k == 0 || k == 1) {
    t.PressedId = t.HighlightId = static_cast<std::uint32_t>(k + 1);
  } else if (k >= 9 && k <= 13 && inPopupRows) {
    // A list row lights up only where one of rectangles 14 to 18 also contains the point, even
    // while the popup is closed.
    t.PressedId = t.HighlightId = static_cast<std::uint32_t>(k + 1);
  }
  // Asked again because this press may just have closed the popup, in which case it can also grab
  // the list. Popup rows take presses only in phase 2, once the opening has ended.
  const bool popupOpen = HiddenPopupOpen() && Hidden().ListPhase == 2;
  if (popupOpen) {
    const int row = FirstRectOf(14, 18, p);
    if (row >= 0) t.PressedId = t.HighlightId = static_cast<std::uint32_t>(row + 1);
  }
  if (!HiddenPopupOpen()) {
    if (PointInRect(AreaOf(9, 13), p.x, p.y)) g.ListGrabbed = 1;
  } else if (popupOpen && PointInRect(AreaOf(14, 18), p.x, p.y)) {
    Hidden().PopupGrabbed = 1;
  }
}

std::uint32_t HiddenRelease() {
  if (Touch().RowOffset != 0) return 0;  // the end of a drag or a glide presses nothing
  const PenPoint p = App().LastPenPoint.load();
  // A miss is -1 and so becomes id 0.
  std::uint32_t id = static_cast<std::uint32_t>(FirstRectOf(0, 13, p) + 1);
  if (HiddenPopupOpen()) {
    // List and popup rectangles can both contain the point; the open popup's row then wins.
    const int row = FirstRectOf(14, 18, p);
    if (row >= 0) id = static_cast<std::uint32_t>(row + 1);
  }
  return id;
}

void HiddenButtonAction(std::uint32_t id) {
  if (id == 1) {
    SendTableCommand(KeyCommands, 1);
  } else if (id == 2) {
    SendTableCommand(KeyCommands, 0);
  } else if (id >= 10 && id <= 14) {
    // Ids 10 to 14 are places on the screen, not rows: with FirstRow 4, id 14 is row 7. Row 0
    // opens the popup and leaves the command bytes alone.
    const std::size_t row = General().FirstRow - 1 + (id - 10);
    if (row == 0) {
      General().PopupNumber = 1;
      Hidden().ListPhase = 0;
      Hidden().ListExtent = 0;
      SendTableCommand(KeyCommands, KEY_EMPTY_PRESS);
    } else if (row < HIDDEN_ROWS) {
      ToggleRow(row);
    }
  } else if (id >= 15 && id <= 19) {
    // With PopupFirstRow 3, id 19 gives 3 - 1 + 4 = 6, the last region. The subtraction is
    // unsigned, so a result below zero wraps and is rejected as well. The popup stays open after a
    // choice.
    const std::uint32_t value = Hidden().PopupFirstRow - 1 + (id - 15);
    if (value >= DVD_REGION_VALUES) return;
    Hidden().Command[1] = static_cast<std::uint8_t>(value);
    WriteCommand();
  }
}

}  // namespace setting
