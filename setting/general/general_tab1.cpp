/*
 * Builds the value textures of tab 1's rows and places labels and values, at rest, scrolled or
 * sliding in. PrepareTab1FirstPaint fills the textures on entry, and PrepareTab1Values later
 * remakes those whose status bytes differ from DrawnValueCache. Both must run before DrawTab1,
 * which draws from the slots and hands over to a popup when one is open. The number of rows
 * depends on feature bit 1, so row numbers are turned into slots in LabelSlot and ValueSlot.
 */
#include "setting/general/general_tab1.h"

#include <array>
#include <cstdio>

#include "framework/skin_text_texture.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/general/general_clock_popups.h"
#include "setting/general/general_popups.h"
#include "setting/general/general_tab1_state.h"
#include "setting/general/general_tabs.h"
#include "setting/general_section_slots.h"
#include "setting/general_state.h"
#include "setting/home_skin.h"
#include "setting/text_table.h"

namespace setting {
namespace {

// Records 7 to 11 place the five row positions; record 12 lends its x to labels of rows that are
// partly in view.
inline constexpr int TEXT_LABEL_ROW1 = 7, TEXT_PARTIAL_X = 12;
inline constexpr int TEXT_HOURS_24 = 48, TEXT_VALUE = 49, TEXT_LANGUAGE = 59, TEXT_MARKER = 56, TEXT_LAST = 63;
inline constexpr std::size_t ENTRY_ROW9 = 136, ENTRY_REGION_5 = 179, ENTRY_REGION_7 = 204;

// Indexed by language: name entry, command entry, popup id, with -1 or 0 for none. Command entries
// do not follow the index: language 2 has 3 and language 3 has 1. The popup ids must agree with
// the item order the language chooser draws.
constexpr std::array<LanguageInfo, 12> LANGUAGES = {{
    {-1, 0, 15}, {97, 2, 16}, {126, 3, 17}, {132, 1, 18}, {133, 6, 19}, {137, 4, 20},
    {173, 5, 21}, {-1, -1, 0}, {183, 7, 22}, {184, 8, 23}, {185, 9, 24}, {182, 10, 25},
}};

const GeneralSectionRecords& Section() { return Skin().GeneralSection; }
const SkinText& Text(int record) { return Section().Text[static_cast<std::size_t>(record)]; }

void Remake(int slot, int record, const std::u16string& text, int width = 100) {
  DD_ReleaseTexture(slot);
  MakeText(record, text.c_str(), slot, width);
}
void RemakeOwn(int slot, int record) {
  DD_ReleaseTexture(slot);
  MakeText(record, nullptr, slot);
}

void MakeRegionValue() {
  // Released before the switch, so a code without a case, such as 6, leaves the slot without the
  // previous region's text.
  DD_ReleaseTexture(SLOT_REGION);
  switch (Status().RegionCode) {
    case 1: MakeText(41, nullptr, SLOT_REGION); break;
    case 2: MakeText(43, nullptr, SLOT_REGION); break;
    case 3: MakeText(40, nullptr, SLOT_REGION); break;
    case 4: MakeText(42, nullptr, SLOT_REGION); break;
    case 5: MakeText(42, EntryText(ENTRY_REGION_5).c_str(), SLOT_REGION); break;
    case 7: MakeText(42, EntryText(ENTRY_REGION_7).c_str(), SLOT_REGION); break;
    default: break;  // no value
  }
}

void MakeLanguageValue() {
  const std::uint32_t language = Screens().ConfigCopy.LanguageIndex;
  Remake(SLOT_LANGUAGE, language == 0 ? TEXT_VALUE : TEXT_LANGUAGE, LanguageName(language));
}

// HourByte packs three things: the hour in 0x1F, afternoon in 0x20 and the 24-hour display in
// 0x40. 0x2B is therefore 11 in the afternoon on a 12-hour display.
void MakeHoursValue() { RemakeOwn(SLOT_HOURS, (Status().HourByte & 0x40) ? TEXT_HOURS_24 : TEXT_VALUE); }

void MakeDateValue() {
  const StatusBlock& st = Status();
  char text[40];
  // The year comes in two bytes: 7 and 232 give 7 * 256 + 232 = 2024.
  std::snprintf(text, sizeof text, "%04d / %02d / %02d ", st.YearHigh * 256 + st.YearLow, int{st.Month}, int{st.Day});
  // Widening char by char is right here because the text holds nothing but ASCII digits, slashes
  // and spaces.
  const std::string narrow(text);
  Remake(SLOT_DATE, TEXT_VALUE, std::u16string(narrow.begin(), narrow.end()));
}

void MakeTimeValue() {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", Status().HourByte & 0x1F, int{Status().Minute});
  const std::string narrow(text);
  Remake(SLOT_TIME, TEXT_VALUE, std::u16string(narrow.begin(), narrow.end()));
}

// Text, width and record depend on the language, so this has to run again after a language change;
// MakeTab1RowValues takes care of that.
void MakeRow9Label() {
  DD_ReleaseTexture(SLOT_ROW9_LABEL);
  const std::u16string text = EntryText(ENTRY_ROW9);
  switch (Screens().ConfigCopy.LanguageIndex) {
    case 5: MakeText(TEXT_MARKER, text.c_str(), SLOT_ROW9_LABEL, 75); break;
    case 6: CreateTextTexture(Skin().EqSection.Text[20], text.c_str(), 1, SLOT_ROW9_LABEL); break;
    default: MakeText(TEXT_MARKER, text.c_str(), SLOT_ROW9_LABEL, 80); break;
  }
}

// Cache bytes 4 to 7 hold the date, 8 and 9 the time, and 3 the 24-hour bit. The comparing
// functions must use the same bytes and masks, or a value would be remade at each paint.
void NoteDate() {
  auto& cache = Screens().DrawnValueCache;
  cache[4] = Status().YearHigh.load();
  cache[5] = Status().YearLow.load();
  cache[6] = Status().Month.load();
  cache[7] = Status().Day.load();
}
void NoteTime() {
  auto& cache = Screens().DrawnValueCache;
  cache[8] = static_cast<std::uint8_t>(Status().HourByte & 0x1F);
  cache[9] = Status().Minute.load();
}
void NoteHours() { Screens().DrawnValueCache[3] = static_cast<std::uint8_t>(Status().HourByte & 0x40); }

bool DateChanged() {
  const auto& cache = Screens().DrawnValueCache;
  return cache[4] != Status().YearHigh || cache[5] != Status().YearLow || cache[6] != Status().Month ||
         cache[7] != Status().Day;
}
bool TimeChanged() {
  const auto& cache = Screens().DrawnValueCache;
  return cache[8] != (Status().HourByte & 0x1F) || cache[9] != Status().Minute;
}

// The label slot of row r (the rows without feature bit 1 skip row 8's label).
int LabelSlot(std::uint32_t row, int labelBase) {
  const bool ten = FeatureBit(1);
  const std::uint32_t last = ten ? 10 : 9;
  // The last two rows have fixed slots whatever the row count: rows 9 and 10 with feature bit 1,
  // rows 8 and 9 without it. The other rows count up from labelBase.
  if (row == last) return SLOT_LAST_LABEL;
  if (row == last - 1) return SLOT_ROW9_LABEL;
  return labelBase + static_cast<int>(row) - 1;
}

int OnOff(bool on) { return on ? SLOT_ON : SLOT_OFF; }

// The value slot of row r, -1 for none.
int ValueSlot(std::uint32_t row) {
  const bool ten = FeatureBit(1);
  const std::uint8_t general = Data().GeneralData[0];
  // Moves the shorter list onto the ten-row numbering: its row 8 becomes 9 and its row 9 becomes
  // 10, so the switch needs one set of cases.
  if (!ten && row >= 8) ++row;  // row 8 of the ten is left out
  switch (row) {
    case 1: return SLOT_REGION;
    case 2: return OnOff(general & 1);
    case 3: return SLOT_LANGUAGE;
    case 4: return SLOT_CALIBRATION;
    case 5: return SLOT_HOURS;
    case 6: return SLOT_DATE;
    case 7: return SLOT_TIME;
    case 8: return OnOff(general & 2);
    case 9: return OnOff(Status().Flags30 & 1);
    case 10: return SLOT_INDICATOR;
    default: return -1;
  }
}

void DrawLabelAt(std::uint16_t* buffer, int slot, int x, int y) {
  const int h = Text(TEXT_LABEL_ROW1).FontSize;
  DrawSlot(buffer, slot, {x, y, x + 100, y + h}, pixbase::kPlaceAtCorner);
}

// The base of row r's value at rest: TEXT 6 + r, rows 6 onward continuing below TEXT 11.
void ValueBase(std::uint32_t row, int& x, int& y, int& h) {
  if (row <= 5) {
    const SkinText& t = Text(TEXT_LABEL_ROW1 - 1 + static_cast<int>(row));
    x = t.x;
    y = t.y;
    h = t.FontSize;
  } else {
    const SkinText& t = Text(11);
    x = t.x;
    // Row 8 lies three row heights below record 11. This is the unscrolled place; the caller takes
    // the scrolling off.
    y = t.y + ROW_HEIGHT * static_cast<int>(row - 5);
    h = t.FontSize;
  }
}

void DrawRowsAtRest(std::uint16_t* buffer, int slide) {
  const GeneralScreenState& g = General();
  const std::uint32_t first = g.FirstRow, count = g.RowCount;
  const std::int32_t offset = Touch().RowOffset;
  for (int p = 0; p < ROW_POSITIONS; ++p) {
    const std::uint32_t row = first + static_cast<std::uint32_t>(p);
    if (row > count) break;
    const SkinText& place = Text(TEXT_LABEL_ROW1 + p);
    DrawTab1Label(buffer, row, place.x + slide, place.y + offset, SLOT_LABELS);
  }
  for (std::uint32_t row = 1; row <= count; ++row) {
    // Together the two tests pick the five rows in view: with FirstRow 3, rows 3 to 5 pass the
    // first and rows 6 and 7 the second.
    if (row <= 5 && first > row) continue;
    if (row >= 6 && first + 4 < row) continue;
    int bx = 0, by = 0, h = 0;
    ValueBase(row, bx, by, h);
    by = by - ROW_HEIGHT * static_cast<int>(first - 1) + offset;
    // The labels were drawn by the loop above, so the -1 asks for the value alone.
    DrawTab1Row(buffer, row, 0, 0, bx + slide, by, -1);
  }
  // Rows partly in view while the list is dragged.
  if (offset > 0 && first > 1) {
    const int y = Text(TEXT_LABEL_ROW1).y + offset - ROW_HEIGHT;
    DrawTab1Row(buffer, first - 1, Text(TEXT_PARTIAL_X).x, y, Text(TEXT_LABEL_ROW1).x, y, SLOT_LABELS);
  }
  if (offset < 0 && first + 5 <= count) {
    const int y = Text(11).y + ROW_HEIGHT + offset;
    DrawTab1Row(buffer, first + 5, Text(TEXT_PARTIAL_X).x, y, Text(11).x, y, SLOT_LABELS);
  }
}

void DrawRowsSlidingIn(std::uint16_t* buffer, int slide) {
  // A tab slides in from its first row, so FirstRow and the scroll offset play no part here.
  const std::uint32_t shown = std::min<std::uint32_t>(General().RowCount, ROW_POSITIONS);
  for (std::uint32_t row = 1; row <= shown; ++row) {
    const SkinText& place = Text(TEXT_LABEL_ROW1 + static_cast<int>(row) - 1);
    DrawTab1Row(buffer, row, place.x + slide, place.y, place.x + slide, place.y, SLOT_NEW_LABELS);
  }
}

}  // namespace

// An unknown language gets entry 7, which has neither name nor command, so callers need no range
// check of their own.
LanguageInfo LanguageOf(std::uint32_t language) { return language < LANGUAGES.size() ? LANGUAGES[language] : LANGUAGES[7]; }

std::uint8_t LanguageOfPopupId(std::uint32_t id) {
  for (std::size_t i = 0; i < LANGUAGES.size(); ++i) {
    // Popup id 0 stands for no item and must not match, or id 0 would return language 7. An id
    // without a language, such as 26, gives 255, which the caller has to test for.
    if (LANGUAGES[i].popupId != 0 && LANGUAGES[i].popupId == id) return static_cast<std::uint8_t>(i);
  }
  return 255;
}

std::u16string LanguageName(std::uint32_t language) {
  const LanguageInfo info = LanguageOf(language);
  return info.nameEntry < 0 ? u"English" : EntryText(static_cast<std::size_t>(info.nameEntry));
}

void MakeIndicatorValue() {
  const std::uint8_t number = Status().IndicatorByte & 0x0F;
  // The low four bits choose the number: 0x32 gives 2. Any value other than 1 or 2, zero included,
  // shows as 3.
  const std::u16string text = EntryText(INDICATOR_TEXT_ENTRY) + (number == 1 ? u" 1" : number == 2 ? u" 2" : u" 3");
  DD_ReleaseTexture(SLOT_INDICATOR);
  CreateTextTexture(Skin().HomeSection.Text[15], text.c_str(), 1, SLOT_INDICATOR);
}

void MakeTab1RowValues() {
  // Slots 25 and 26, which the language question also fills, are released here without being made
  // again.
  for (const int slot : {SLOT_REGION, SLOT_LANGUAGE, SLOT_OFF, SLOT_ON, 25, 26, SLOT_CALIBRATION, SLOT_ROW9_LABEL}) {
    DD_ReleaseTexture(slot);
  }
  MakeText(46, nullptr, SLOT_OFF);
  MakeText(47, nullptr, SLOT_ON);
  MakeRegionValue();
  MakeLanguageValue();
  MakeText(TEXT_MARKER, nullptr, SLOT_CALIBRATION);
  MakeRow9Label();
}

void PrepareTab1FirstPaint() {
  MakeRegionValue();
  MakeLanguageValue();
  MakeHoursValue();
  // Noting the drawn values here keeps the next paint from remaking textures that are still right.
  // The on and off texts are not made here; the screen's first paint makes them itself.
  NoteHours();
  NoteDate();
  MakeDateValue();
  NoteTime();
  MakeTimeValue();
  RemakeOwn(SLOT_CALIBRATION, TEXT_MARKER);
  MakeRow9Label();
  RemakeOwn(SLOT_LAST_LABEL, TEXT_LAST);
  MakeIndicatorValue();
}

void PrepareTab1Values() {
  GeneralScreenState& g = General();
  // ShownTab still names the old tab at this point of the paint. On entering, every value is
  // remade whatever the cache says.
  const bool entering = g.GeneralTab != g.ShownTab;
  if (entering || DateChanged()) {
    // Noted before the text is made: a change arriving between the two then differs from the cache
    // and is picked up by the next paint.
    NoteDate();
    MakeDateValue();
  }
  if (entering || TimeChanged()) {
    NoteTime();
    MakeTimeValue();
  }
  if (entering || Screens().DrawnValueCache[3] != (Status().HourByte & 0x40)) {
    MakeHoursValue();
    NoteHours();
  }
  // State 2 asks for one refresh of the texts and is used up here. Entering the tab also clears
  // state 1, which closes a question left open.
  if (entering || g.ConfirmDialogState == 2) {
    g.ConfirmDialogState = 0;
    MakeTab1RowValues();
  }
  if (entering) {
    RemakeOwn(SLOT_LAST_LABEL, TEXT_LAST);
    MakeIndicatorValue();
  }
  g.ResetDialogShown = 0;
}

void DrawTab1Label(std::uint16_t* buffer, std::uint32_t row, int x, int y, int labelBase) {
  // The lower bound matters for callers that pass FirstRow - 1; row 0 is simply not drawn.
  if (row < 1 || row > General().RowCount) return;
  DrawLabelAt(buffer, LabelSlot(row, labelBase), x, y);
}

void DrawTab1Row(std::uint16_t* buffer, std::uint32_t row, int x, int y, int vx, int vy, int labelBase) {
  if (row < 1 || row > General().RowCount) return;
  if (labelBase >= 0) DrawTab1Label(buffer, row, x, y, labelBase);
  const int slot = ValueSlot(row);
  if (slot < 0) return;
  const int h = Text(TEXT_LABEL_ROW1).FontSize;
  DrawSlot(buffer, slot, {vx + 386, vy - 6, vx + 586, vy + h + 22}, pixbase::kPlaceCentred);
  // The morning or afternoon mark belongs to the 12-hour display. The bit drawn is kept in
  // ShownPmBit so that it can be compared with the status later.
  if (slot == SLOT_TIME && !(Status().HourByte & 0x40)) {
    const std::uint8_t pm = Status().HourByte & 0x20;
    const SkinFlag& marks = Skin().HomeSection.Flag[0];
    DD_DrawUiObject(buffer, 0, pm ? marks.Name1 : marks.Name0, vx + 526, vy + 12, pixbase::kDrawBlend);
    Tab1().ShownPmBit = pm;
  }
}

void DrawTab1(std::uint16_t* buffer, int slide) {
  GeneralScreenState& g = General();
  // The first paint after a fresh entry shows no rows. A reopening, marked by state 4, draws them
  // at once, and the state is cleared so that it counts for one paint.
  if (Screens().FirstPaintDone == 0 && g.PopupState != 4) return;
  if (g.PopupState == 4) g.PopupState = 0;
  const std::uint8_t popup = g.PopupNumber;
  // Popup 4 is the calibration question, which lies over the normal rows. For the others the two
  // popup painters are tried in turn, and the rows are drawn if neither takes the number.
  if ((popup == 0 && g.PopupState == 0) || popup == 4 || !(DrawGeneralPopup(buffer) || DrawClockPopup(buffer))) {
    if (g.TabChanged) {
      DrawRowsSlidingIn(buffer, slide);
    } else {
      DrawRowsAtRest(buffer, slide);
    }
  }
}

}  // namespace setting
