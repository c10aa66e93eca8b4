/*
 * Paints the card program list, its confirmation dialog and the empty-card notice, and handles the
 * pen on them. DrawExeListScreen reads the program count at each paint and picks one of the three
 * views. The pen functions turn a point into an id, and CardProgramsButtonAction turns the id into
 * a selection, the dialog or a key code; Confirm saves the chosen path. List and dialog share
 * texture slots, and NamesLoaded says whose texts are in them. Rows are counted from 1 in FirstRow
 * and SelectedRow, with 0 for no selection, while programs are counted from 0.
 */
#include "setting/general/card_programs.h"

#include <algorithm>

#include "framework/app_state.h"
#include "framework/debug_out.h"
#include "framework/sd_card_scan.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/backup.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/exe_search.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/button_rects.h"
#include "setting/clock_text.h"
#include "setting/command_codes.h"
#include "setting/config_save.h"
#include "setting/general/general_tabs.h"
#include "setting/general_section_slots.h"
#include "setting/general_state.h"
#include "setting/home_skin.h"
#include "setting/kinetic_list.h"
#include "setting/screen_paint.h"
#include "setting/setting_objects.h"
#include "setting/text_table.h"

namespace setting {
namespace {

// Apart from the two dialog ids, an id is its button record plus one: records 0 to 3 give 1 to 4,
// and records 9 to 13 give the rows 10 to 14.
inline constexpr std::uint32_t ID_BACK = 1, ID_HOME = 2, ID_STAY = 4, ID_ROW_FIRST = 10, ID_ROW_LAST = 14;
inline constexpr std::uint32_t ID_CONFIRM = 15, ID_CANCEL = 16;
inline constexpr int TEXT_NAME = 51, TEXT_TITLE = 50, TEXT_NOTICE = 59;
// These slots overlap the list's name slots 2 to 8, so opening the dialog destroys list names and
// the list must load them again afterwards.
inline constexpr int SLOT_DIALOG_NAME = 2, SLOT_OK = 3, SLOT_CANCEL = 4, SLOT_ASK_1 = 5, SLOT_ASK_2 = 6;
inline constexpr int SLOT_NOTICE_1 = 10, SLOT_NOTICE_2 = 11;
inline constexpr int TOP_BAND_HEIGHT = 85;

const GeneralSectionRecords& Section() { return Skin().GeneralSection; }

std::u16string ProgramPath(std::uint32_t program) { return GetExeFileItem(static_cast<int>(program)); }

void MakeName(std::uint32_t program, int slot) {
  // The slot's old texture is released first, as the ring reuses slots while the list scrolls.
  DD_ReleaseTexture(slot);
  MakeText(TEXT_NAME, ListFormName(ProgramPath(program)).c_str(), slot);
}

// The slot of the program above the first row and of the one below the last, in the ring.
int AboveSlot() { return SLOT_NAMES + General().NameRing; }
// Going round the ring come the name above, the five rows, then the name below. With NameRing 0
// they are slot 2, slots 3 to 7 and slot 8; with NameRing 3 they are slot 5, slots 6, 7, 8, 2, 3
// and slot 4.
int BelowSlot() { return SLOT_NAMES + (General().NameRing + 6) % NAME_SLOTS; }

// With 8 programs or more the ring follows FirstRow one place per paint.
void UpdateRing(std::uint32_t count) {
  GeneralScreenState& g = General();
  // Up to 7 programs each have a fixed slot, so nothing has to move.
  if (count < 8 || g.FirstRow == g.NameRingRow) return;
  const std::uint32_t first = g.FirstRow;
  // Adding 6 modulo 7 steps back by one. Going from FirstRow 3 to 4 with NameRing 0 gives NameRing
  // 1: slot 2, which held the name above, now serves below, and the other names stay valid. Only
  // the two end slots are remade, so a jump of several rows in one paint would leave wrong names
  // in the middle.
  g.NameRing = static_cast<std::uint8_t>(first < g.NameRingRow ? (g.NameRing + 6) % NAME_SLOTS : (g.NameRing + 1) % NAME_SLOTS);
  // With FirstRow 3 the rows show programs 2 to 6, so the ends are programs 1 and 7. At either end
  // of the list the nearest real program fills the slot instead, which keeps the index in range.
  MakeName(first == 1 ? 0 : first - 2, AboveSlot());
  MakeName(first + 4 < count ? first + 4 : count - 1, BelowSlot());
  g.NameRingRow = first;
}

void DrawIcon(std::uint16_t* buffer, const char16_t* name, int x, int y) {
  DD_DrawUiObject(buffer, 0, name, x, y, pixbase::kDrawBlend);
}

void DrawNameAt(std::uint16_t* buffer, int slot, int x, int y) {
  // Adds only the text record's x; callers have already put its y into `y`.
  const SkinText& t = Section().Text[TEXT_NAME];
  DrawSlot(buffer, slot, {x + t.x, y, x + t.x + 400, y + t.FontSize}, pixbase::kPlaceAtCorner);
}

void DrawList(std::uint16_t* buffer) {
  GeneralScreenState& g = General();
  const std::uint32_t count = g.RowCount;
  // Also taken after the dialog or the notice, both of which leave NamesLoaded at 0; the list then
  // restarts at its first row.
  if (!g.NamesLoaded) {
    g.FirstRow = 1;
    LoadExeNameTextures(count, 1);
    g.NamesLoaded = 1;
    g.NameRingRow = 1;
  }
  KineticListStep(count < 5 ? ListStepping::StretchOnly : ListStepping::ByRows);
  // Must come before names are drawn, because NameSlotOfPosition depends on the ring's position.
  UpdateRing(count);
  const GeneralSectionRecords& s = Section();
  // Rows may slide up under the header, so its band is saved here and put back after the rows and
  // names are drawn.
  DD_SaveBackupImg(buffer, {s.Icon[1].x, 0, pixbase::kScreenWidth - s.Icon[1].x, TOP_BAND_HEIGHT}, 0);
  const std::int32_t offset = Touch().RowOffset;
  for (int i = 0; i < 5; ++i) {
    int y = s.Icon[1].y + offset + ROW_HEIGHT * i;
    // Four row images are enough at rest. The fifth fills the gap while the list is displaced:
    // above the first for a positive offset, below the fourth for a negative one.
    if (i == 4) {
      if (offset == 0) continue;
      if (offset > 0) y = s.Icon[1].y + offset - ROW_HEIGHT;
    }
    if (y <= TOP_BAND_HEIGHT || y >= pixbase::kScreenHeight) continue;
    DrawIcon(buffer, s.Icon[1].Name, s.Icon[1].x, y);
  }
  const std::uint32_t first = g.FirstRow;
  // The card may now hold fewer programs than when the row was chosen, so a row past the end is
  // deselected.
  if (g.SelectedRow > count) {
    g.SelectedRow = 0;
    g.SelectedSlot = 0;
  } else if (g.SelectedRow != 0 && g.SelectedRow >= first) {
    // Turns the list row into a place in the window, 1 to 5. FirstRow 3 and SelectedRow 5 give
    // place 3, which is Button1[11]; a place above 5 is below the window and is not drawn.
    g.SelectedSlot = g.SelectedRow - first + 1;
    if (g.SelectedSlot <= 5) {
      const SkinIcon& at = s.Button1[8 + g.SelectedSlot];
      DrawIcon(buffer, s.Button1[9].Name, at.x, at.y + offset);
    }
  }
  const SkinText& t = Section().Text[TEXT_NAME];
  for (int e = 0; e < 5; ++e) {
    // Fewer than 6 programs never scroll by rows here, so position e is program e. Otherwise
    // FirstRow 3 puts programs 2 to 6 in the window.
    const std::uint32_t program = count < 6 ? static_cast<std::uint32_t>(e) : first - 1 + static_cast<std::uint32_t>(e);
    if (program >= count) continue;
    const SkinIcon& row = s.Button1[9 + static_cast<std::size_t>(e)];
    DrawNameAt(buffer, NameSlotOfPosition(count, e), row.x, row.y + t.y + offset + 6);
  }
  // Draws the sixth name, which a displaced list uncovers above or below the five rows.
  if (count >= 6) {
    if (offset > 0 && first >= 2) {
      const int slot = count <= 7 ? SLOT_NAMES + static_cast<int>(first) - 2 : AboveSlot();
      // Names in the window sit at +6, so -74 here and +86 below place this one 80 pixels beyond
      // the first or last row.
      DrawNameAt(buffer, slot, s.Button1[9].x, s.Button1[9].y + t.y + offset - 74);
    } else if (offset < 0 && first < count) {
      const std::uint32_t program = first + 4 < count ? first + 4 : count - 1;
      const int slot = count <= 7 ? SLOT_NAMES + static_cast<int>(program) : BelowSlot();
      DrawNameAt(buffer, slot, s.Button1[9].x, s.Button1[13].y + t.y + offset + 86);
    }
  }
  DD_DrawBackupImg(buffer, 0);
  const std::uint32_t id = Touch().HighlightId;
  if (id >= 1 && id <= 3) DrawIcon(buffer, s.Flash[0].Name[id - 1], s.Button1[id - 1].x, s.Button1[id - 1].y);
  // Cleared only after drawing, so even a short tap shows its highlight for one paint.
  if (!Touch().PenIsDown) Touch().HighlightId = 0;
}

void DrawNotice(std::uint16_t* buffer) {
  GeneralScreenState& g = General();
  // Makes DrawList load the names again if programs turn up.
  g.NamesLoaded = 0;
  const SkinFlash& panel = Section().Flash[2];
  const int x = panel.x, y = panel.y;
  DrawIcon(buffer, panel.Name[0], x, y);
  DrawSlot(buffer, SLOT_NOTICE_1, {x - 100, y, x + 486, y + 236}, pixbase::kPlaceCentred);
  DrawSlot(buffer, SLOT_NOTICE_2, {x - 100, y + 36, x + 486, y + 272}, pixbase::kPlaceCentred);
  const std::uint32_t now = kernel::TickCount();
  // A tick of 0 means the wait has not begun; a pen held down keeps restarting it.
  if (Touch().PenIsDown || g.NoProgramsTick == 0) g.NoProgramsTick = now;
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x00001288
  // is 5000.
  if (now - g.NoProgramsTick >= NO_PROGRAMS_WAIT_MS) {
    // Ends this wait, so the next paint begins a new one instead of sending the key again at once.
    g.NoProgramsTick = 0;
    SendKeyCode(0x01);
  }
}

void DrawDialog(std::uint16_t* buffer) {
  GeneralScreenState& g = General();
  const GeneralSectionRecords& s = Section();
  const SkinFlash& panel = s.Flash[2];
  const int x = panel.x, y = panel.y;
  DrawIcon(buffer, panel.Name[0], x, y);
  DrawIcon(buffer, panel.Name[2], x + 11, y + 120);
  DrawIcon(buffer, panel.Name[1], x + 11, y + 220);
  DrawIcon(buffer, panel.Name[1], x + 195, y + 220);
  const std::uint32_t id = Touch().HighlightId;
  if (id == ID_CONFIRM || id == ID_CANCEL) DrawIcon(buffer, s.Flag[3].Name1, x + (id == ID_CONFIRM ? 11 : 195), y + 220);
  if (!Touch().PenIsDown) Touch().HighlightId = 0;
  // Here a set NamesLoaded means the dialog's texts are still to be made. Clearing it afterwards
  // keeps them for later paints and tells DrawList that its names are gone.
  if (g.NamesLoaded) {
    for (int slot = SLOT_DIALOG_NAME; slot <= SLOT_ASK_2; ++slot) DD_ReleaseTexture(slot);
    const std::uint32_t selected = g.SelectedRow;
    const std::u16string name = selected >= 1 ? DialogFormName(ProgramPath(selected - 1)) : std::u16string();
    MakeText(TEXT_NAME, name.c_str(), SLOT_DIALOG_NAME);
    MakeText(TEXT_NAME, EntryText(121).c_str(), SLOT_OK);
    MakeText(TEXT_NAME, EntryText(122).c_str(), SLOT_CANCEL);
    const std::uint32_t language = Screens().ConfigCopy.LanguageIndex;
    const int width = language == 1 || language == 2 ? 80 : 100;
    MakeText(TEXT_NAME, EntryText(134).c_str(), SLOT_ASK_1, width);
    MakeText(TEXT_NAME, EntryText(135).c_str(), SLOT_ASK_2, width);
    g.NamesLoaded = 0;
  }
  const int f = s.Text[TEXT_NAME].FontSize;
  DrawSlot(buffer, SLOT_DIALOG_NAME, {x + 33, y + 136, x + 397, y + f + 138}, pixbase::kPlaceAtCorner);
  DrawSlot(buffer, SLOT_ASK_1, {x, y + 34, x + 386, y + f + 62}, pixbase::kPlaceCentred);
  DrawSlot(buffer, SLOT_ASK_2, {x, y + 66, x + 386, y + f + 94}, pixbase::kPlaceCentred);
  DrawSlot(buffer, SLOT_OK, {x + 11, y + 220, x + 191, y + 278}, pixbase::kPlaceCentred);
  DrawSlot(buffer, SLOT_CANCEL, {x + 195, y + 220, x + 375, y + 278}, pixbase::kPlaceCentred);
}

void FirstPaint() {
  GeneralScreenState& g = General();
  TouchState& t = Touch();
  t.HighlightId = 0;
  t.DragCounter = 0;
  t.RowOffset = 0;
  t.FlingSpeed = 0;
  g.SelectedRow = 0;
  g.SelectedSlot = 0;
  g.ListGrabbed = 0;
  g.NamesLoaded = 0;
  ForgetListDrag();
  g.NameRing = 0;
  g.ProgramDialogShown = 0;
  g.NoProgramsTick = 0;
  g.GeneralTab = 1;
  g.ShownTab = 1;
  g.SampleInterval = DEFAULT_SAMPLE_INTERVAL;
  g.FirstRow = 1;
  g.RowCount = CardProgramCount();
  DD_SetTextureBgColor(TEXTURE_BACKGROUND);
  if (g.RowCount > 0) {
    LoadExeNameTextures(g.RowCount, 1);
    // Spares the first DrawList a second load of the same names.
    g.NamesLoaded = 1;
    g.NameRingRow = 1;
  }
  const std::uint8_t hour = Status().HourByte, minute = Status().Minute;
  MakeText(0, ClockText(hour, minute).c_str(), SLOT_CLOCK);
  // Keeps only the low five bits, the same mask DrawExeListScreen compares with, so a change in
  // the upper bits does not remake the clock.
  g.ClockHour = static_cast<std::uint8_t>(hour & 0x1F);
  g.ClockMinute = minute;
  MakeText(TEXT_TITLE, nullptr, SLOT_TITLE);
  MakeText(TEXT_NOTICE, EntryText(123).c_str(), SLOT_NOTICE_1);
  MakeText(TEXT_NOTICE, EntryText(130).c_str(), SLOT_NOTICE_2);
}

// The program the dialog confirms, if it is still on the card: its path; empty otherwise.
std::u16string ConfirmedPath() {
  const std::uint32_t selected = General().SelectedRow;
  // The count is asked for again because the card may have changed since the dialog opened.
  if (selected < 1 || selected > CardProgramCount()) return {};
  return ProgramPath(selected - 1);
}

void Confirm() {
  GeneralScreenState& g = General();
  RefreshConfigCopy();
  // Read before the save below, which fills NaviPath; the key code depends on whether a path
  // existed earlier.
  const bool noPathBefore = Screens().ConfigCopy.NaviPath[0] == 0;
  SendKeyCode(noPathBefore ? 0x0B : 0xFF);
  // The key is sent and the dialog closed before the path is checked, so a failed check still ends
  // the dialog but changes no configuration.
  g.ProgramDialogShown = 0;
  const std::u16string path = ConfirmedPath();
  if (path.empty()) {
    DebugOut(u"[Setting] card program confirm: the program is no longer on the card\r\n");
    return;
  }
  // A path of exactly NAVI_PATH_UNITS is refused too, as it would leave no room for the closing
  // zero.
  if (path.size() >= NAVI_PATH_UNITS) {
    DebugOut(u"[Setting] card program confirm: the path is too long to store\r\n");
    return;
  }
  SetChosenCardProgramPath(path);
  SaveSettingConfig([&path](SystemConfig& config) {
    config.FlagWord |= SYSFLAG_NAVI_PATH_VALID;
    // Clearing the whole array first ends the new path with a zero and removes the tail of a
    // longer old one.
    std::fill(std::begin(config.NaviPath), std::end(config.NaviPath), u'\0');
    std::copy(path.begin(), path.end(), config.NaviPath);
  });
}

}  // namespace

std::u16string ListFormName(std::u16string_view path) {
  const std::size_t slash = path.rfind(u'\\');
  if (slash == std::u16string_view::npos) return {};
  const std::u16string_view name = path.substr(slash);
  // Looks for the first dot after the last backslash, so "\Card\Nav.v2.exe" lists as "\Nav", and a
  // dot in a folder name does no harm.
  const std::size_t dot = name.find(u'.');
  if (dot == std::u16string_view::npos) return {};
  return std::u16string(name.substr(0, dot));
}

std::u16string DialogFormName(std::u16string_view path) {
  std::u16string name = ListFormName(path);
  if (!name.empty()) name.erase(0, 1);
  return name;
}

void LoadExeNameTextures(std::uint32_t count, std::uint32_t first) {
  for (int slot = SLOT_NAMES; slot < SLOT_NAMES + NAME_SLOTS; ++slot) DD_ReleaseTexture(slot);
  General().NameRing = 0;
  if (count == 0) return;
  // Program i goes to slot 2 + i and stays there, whatever the scroll position.
  if (count <= 7) {
    for (std::uint32_t i = 0; i < count; ++i) MakeName(i, SLOT_NAMES + static_cast<int>(i));
    return;
  }
  for (std::uint32_t i = 0; i < 7; ++i) {
    std::uint32_t program;
    if (count < first + 7) {
      program = i < 6 ? count - 6 + i : count - 1;
    } else if (first == 1) {
      // Nothing lies above row 1, so program 0 is repeated: slot 2 holds 0, slots 3 to 7 hold 0 to
      // 4, and slot 8 holds 5.
      program = i == 0 ? 0 : i - 1;
    } else {
      program = first + i - 2;
    }
    MakeName(program, SLOT_NAMES + static_cast<int>(i));
  }
}

int NameSlotOfPosition(std::uint32_t count, int position) {
  if (count <= 7) {
    // With 6 or 7 programs the window scrolls over fixed slots: FirstRow 2, position 0 is program
    // 1 in slot 3.
    const std::uint32_t program = count < 6 ? static_cast<std::uint32_t>(position) : General().FirstRow - 1 + position;
    return SLOT_NAMES + static_cast<int>(program);
  }
  // The extra 1 steps over the slot of the name above the window.
  return SLOT_NAMES + (position + General().NameRing + 1) % NAME_SLOTS;
}

void DrawExeListScreen() {
  ScreenState& s = Screens();
  GeneralScreenState& g = General();
  // OnHide clears LastDrawnScreen, so a return to this screen rebuilds its textures and touch
  // state.
  const bool first = s.LastDrawnScreen != SCREEN_CARD_PROGRAMS || s.FirstPaintDone == 0;
  const ScreenPaint paint = BeginScreenPaint(SCREEN_CARD_PROGRAMS);
  std::uint16_t* buffer = paint.buffer;
  if (first) {
    FirstPaint();
  } else if ((Status().HourByte & 0x1F) != g.ClockHour || Status().Minute != g.ClockMinute) {
    const std::uint8_t hour = Status().HourByte, minute = Status().Minute;
    DD_ReleaseTexture(SLOT_CLOCK);
    MakeText(0, ClockText(hour, minute).c_str(), SLOT_CLOCK);
    g.ClockHour = static_cast<std::uint8_t>(hour & 0x1F);
    g.ClockMinute = minute;
  }
  const GeneralSectionRecords& sec = Section();
  Bg_DrawUiObject(buffer, Objects().BackgroundBuffer);
  DrawIcon(buffer, sec.Icon[9].Name, sec.Icon[9].x, sec.Icon[9].y);
  DrawIcon(buffer, sec.Icon[0].Name, 0, 0);
  DrawIcon(buffer, sec.Button1[0].Name, sec.Button1[0].x, sec.Button1[0].y);
  DrawIcon(buffer, sec.Button1[1].Name, sec.Button1[1].x, sec.Button1[1].y);
  DrawIcon(buffer, sec.Flash[0].Name[5], sec.Button1[3].x, sec.Button1[3].y);
  // Read at each paint, so a card put in or taken out changes the view without a new frame layout
  // or screen change.
  g.RowCount = CardProgramCount();
  if (g.RowCount == 0) {
    g.ProgramDialogShown = 0;  // the card went away under the dialog: nothing is left to confirm
    DrawNotice(buffer);
  } else if (g.ProgramDialogShown) {
    DrawDialog(buffer);
  } else {
    DrawList(buffer);
  }
  const SkinText& clock = sec.Text[0];
  DrawSlot(buffer, SLOT_CLOCK, {clock.x, clock.y - 6, clock.x + 100, clock.y + clock.FontSize - 6}, pixbase::kPlaceAtCorner);
  const SkinText& title = sec.Text[1];
  DrawSlot(buffer, SLOT_TITLE, {title.x, title.y - 6, title.x + 100, title.y + title.FontSize + 22}, pixbase::kPlaceAtCorner);
  EndScreenPaint(paint);
  // A displaced list is still moving or held, so paints continue until the offset is back at 0.
  if (Touch().RowOffset != 0) s.RedrawFlag = 1;
}

void CardProgramsPenDown() {
  GeneralScreenState& g = General();
  TouchState& t = Touch();
  ForgetListDrag();
  const PenPoint point = App().LastPenPoint.load();
  const auto& rects = ButtonRects().GeneralRects;
  auto press = [&t](std::uint32_t id) {
    t.PressedId = id;
    t.HighlightId = id;
  };
  for (const std::uint32_t record : {0u, 1u, 2u, 3u}) {
    if (!PointInRect(rects[record], point.x, point.y)) continue;
    // Record 2 ends the search like the others but presses nothing.
    if (record != 2) press(record == 3 ? ID_STAY : record + 1);
    break;
  }
  if (g.ProgramDialogShown) {
    for (const std::uint32_t id : {ID_CONFIRM, ID_CANCEL}) {
      const PixRect r = DialogButtonRect(id == ID_CONFIRM);
      if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) press(id);
    }
    // While the dialog is shown, the rows behind it can be neither pressed nor dragged.
    return;
  }
  for (std::uint32_t record = 9; record <= 13; ++record) {
    if (PointInRect(rects[record], point.x, point.y)) {
      press(record + 1);
      break;
    }
  }
  // Spans from the first row's top left to the last row's bottom right, so a drag may also begin
  // between two rows.
  const HitRect area{rects[9].left, rects[9].top, rects[13].right, rects[13].bottom};
  if (PointInRect(area, point.x, point.y)) g.ListGrabbed = 1;
}

std::uint32_t CardProgramsRelease() {
  const PenPoint point = App().LastPenPoint.load();
  const auto& rects = ButtonRects().GeneralRects;
  std::uint32_t id = 0;
  for (std::uint32_t record = 0; record <= 3; ++record) {
    if (PointInRect(rects[record], point.x, point.y)) {
      id = record + 1;
      break;
    }
  }
  // A dialog button wins over a header button at the same point, and the return below keeps the
  // rows out of reach.
  if (General().ProgramDialogShown) {
    for (const std::uint32_t dialog : {ID_CONFIRM, ID_CANCEL}) {
      const PixRect r = DialogButtonRect(dialog == ID_CONFIRM);
      if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) id = dialog;
    }
    return id;
  }
  for (std::uint32_t record = 9; record <= 13; ++record) {
    if (PointInRect(rects[record], point.x, point.y)) return record + 1;
  }
  return id;
}

void CardProgramsButtonAction(std::uint32_t id) {
  GeneralScreenState& g = General();
  switch (id) {
    case ID_BACK: SendKeyCode(0x02); return;
    case ID_HOME: SendKeyCode(0x01); return;
    case ID_STAY: SendKeyCode(0xFF); return;
    case ID_CONFIRM: Confirm(); return;
    case ID_CANCEL:
      SendKeyCode(0xFF);
      g.ProgramDialogShown = 0;
      return;
    default: break;
  }
  // Drops ids without an action, such as the 3 that CardProgramsRelease returns for record 2.
  if (id < ID_ROW_FIRST || id > ID_ROW_LAST) return;
  const std::uint32_t k = id - ID_ROW_FIRST;
  SendKeyCode(0xFF);
  // The selection is a list row, not a place on the screen. With FirstRow 3, id 12 selects row 5;
  // the same id after scrolling selects another row instead of opening the dialog.
  if (g.SelectedRow != g.FirstRow + k) {
    g.SelectedRow = g.FirstRow + k;
  } else if (CardProgramCount() > k) {
    g.ProgramDialogShown = 1;
    // Tells DrawDialog to replace the list names in the shared slots with its own texts.
    g.NamesLoaded = 1;
  }
}

}  // namespace setting
