/*
 * Draws the date or time popup and turns pen input on it into clock changes. DrawClockPopup is a
 * state machine that advances once per paint: PopupState 0 slides the list until the popup's row
 * is in the middle, 1 grows the box, and 2 shows it open and turns the wheels. ClockPopupPenDown
 * picks the arrow id or the wheel, and later paints read the chosen wheel from Tab1State. While a
 * wheel is in use its value lives in the edited fields; once it rests, WheelStep writes the clock.
 */
#include "setting/general/general_clock_popups.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "framework/app_state.h"
#include "platform/pixbase/backup.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/button_rects.h"
#include "setting/general/clock_command.h"
#include "setting/general/general_tab1.h"
#include "setting/general/general_tab1_state.h"
#include "setting/general/general_tabs.h"
#include "setting/general_section_slots.h"
#include "setting/general_state.h"
#include "setting/home_skin.h"

namespace setting {
namespace {

using Steps = PopupSteps;
// Pixel distances, one per animation step. The last entry must be the full travel, because
// DrawClockPopup ends the slide when it meets steps.back(). GROW ends at 80, the same as
// OPEN_HALF_HEIGHT, so the box does not jump when DrawOpen takes over.
inline constexpr Steps MOVE_TWO_ROWS = {60, 100, 128, 146, 160};
inline constexpr Steps MOVE_ONE_ROW = {35, 50, 68, 75, 80};
inline constexpr Steps GROW = {35, 55, 65, 75, 80};
inline constexpr std::int32_t OPEN_HALF_HEIGHT = 80, WHEEL_STEP = 40;
inline constexpr int SLOT_BEFORE = 15, SLOT_AFTER = 16, TEXT_WHEEL = 40, TEXT_AM_PM_ANCHOR = 9;
inline constexpr std::uint32_t ID_UP_ROW = 16, ID_WHEELS = 17, ID_DOWN_ROW = 18;

struct Wheel {
  int left, right, arrow;  // value rectangle and arrow x, from px
  int hitFrom, hitTo;      // pen range from px
  bool fromInclusive;
};
// Bounds are exclusive except where fromInclusive is set: at 152 pixels from px the month wheel
// has ended and the day wheel already answers.
constexpr std::array<Wheel, 3> DATE_WHEELS = {{{8, 83, 22, 0, 76, false}, {83, 158, 97, 76, 152, false}, {158, 233, 172, 152, 228, true}}};
constexpr std::array<Wheel, 2> TIME_WHEELS = {{{8, 122, 42, 0, 114, false}, {122, 236, 156, 114, 228, false}}};

const GeneralSectionRecords& Section() { return Skin().GeneralSection; }
const SkinText& Text(int record) { return Section().Text[static_cast<std::size_t>(record)]; }
// The box hangs on two skin records, Icon[3] for its upper part and Icon[4] for its lower part.
// Values, arrows and pen ranges are all offsets from them, so they move together with the skin.
int Px() { return Section().Icon[3].x; }
int Py() { return Section().Icon[3].y; }
int Qx() { return Section().Icon[4].x; }
int Qy() { return Section().Icon[4].y; }

// Any number other than 6 counts as the time popup here, so the public functions check for 6 or 7
// before they rely on it.
bool DatePopup() { return General().PopupNumber == 6; }
int WheelCount() { return DatePopup() ? 3 : 2; }
const Wheel& WheelOf(int k) { return DatePopup() ? DATE_WHEELS[static_cast<std::size_t>(k)] : TIME_WHEELS[static_cast<std::size_t>(k)]; }
bool Hours24() { return (Status().HourByte & 0x40) != 0; }

// The wheel (1..) under x, 0 for none.
int WheelAt(std::int32_t x) {
  for (int k = 0; k < WheelCount(); ++k) {
    const Wheel& w = WheelOf(k);
    const bool from = w.fromInclusive ? x >= Px() + w.hitFrom : x > Px() + w.hitFrom;
    if (from && x < Px() + w.hitTo) return k + 1;
  }
  return 0;
}

void Image(std::uint16_t* buffer, const char16_t* name, int x, int y) { DD_DrawUiObject(buffer, 0, name, x, y, pixbase::kDrawBlend); }

std::u16string Number(int value, bool year) {
  char text[16];
  // Zero padded to a fixed width: minute 7 becomes "07" and year 24 becomes "0024". The text is
  // plain ASCII, so it can be widened character by character below.
  std::snprintf(text, sizeof text, year ? "%04d" : "%02d", value);
  const std::string narrow(text);
  return {narrow.begin(), narrow.end()};
}

void MakeNumber(int slot, int value, bool year = false) {
  DD_ReleaseTexture(slot);
  MakeText(TEXT_WHEEL, Number(value, year).c_str(), slot);
}

// The wheel's kind and value in the popup's edited fields.
int KindOf(int wheel) {
  if (DatePopup()) return wheel == 1 ? WHEEL_YEAR : wheel == 2 ? WHEEL_MONTH : WHEEL_DAY;
  return wheel == 1 ? (Hours24() ? WHEEL_HOUR_24 : WHEEL_HOUR_12) : WHEEL_MINUTE;
}
// Both popups share EditMonthOrHour and EditDayOrMinute, so the popup number decides what these
// fields mean. Just the year has a field of its own.
int EditedValue(int wheel) {
  const Tab1State& t = Tab1();
  const int month = t.EditMonthOrHour, day = t.EditDayOrMinute;
  if (DatePopup()) return wheel == 1 ? static_cast<int>(t.EditYear) : wheel == 2 ? month : day;
  return wheel == 1 ? month : day;
}

// The wheel rules for the new value v of a wheel.
void SetWheelValue(int wheel, int v) {
  Tab1State& t = Tab1();
  if (DatePopup()) {
    // The wheel number doubles as StepDateField's field number (1 year, 2 month, 3 day), so the
    // order of DATE_WHEELS must match it.
    StepDateField(static_cast<std::uint8_t>(wheel), v);
  } else if (wheel == 1) {
    // The old hour is passed along with the new one because the 12-hour rule needs both to see a
    // crossing between 11 and 12.
    t.EditMonthOrHour = StepHourWheel(v, t.EditMonthOrHour, Hours24());
  } else {
    t.EditDayOrMinute = StepMinuteWheel(v);
  }
}

// The values of the StatusBlock into the textures and the edited fields.
void TakeReportedValues() {
  // Texture slots follow the wheels from left to right, starting at 11; DrawValues and WheelStep
  // compute them as 11 plus the wheel's index.
  const ClockValues c = ReportedClock();
  Tab1State& t = Tab1();
  if (DatePopup()) {
    MakeNumber(12, c.month);
    MakeNumber(13, c.day);
    MakeNumber(11, static_cast<int>(c.year), true);
    t.EditYear = c.year;
    t.EditMonthOrHour = c.month;
    t.EditDayOrMinute = c.day;
  } else {
    MakeNumber(11, c.hour);
    MakeNumber(12, c.minute);
    t.EditMonthOrHour = c.hour;
    t.EditDayOrMinute = c.minute;
  }
}

bool ShownDiffersFromReported() {
  const ClockValues c = ReportedClock();
  const Tab1State& t = Tab1();
  if (DatePopup()) return t.EditYear != c.year || t.EditMonthOrHour != c.month || t.EditDayOrMinute != c.day;
  return t.EditMonthOrHour != c.hour || t.EditDayOrMinute != c.minute;
}

void WriteShownClock() {
  // Starts from the reported clock because the command carries every field: the date popup thus
  // sends the time as last reported, and the time popup the date.
  ClockValues c = ReportedClock();
  const Tab1State& t = Tab1();
  if (DatePopup()) {
    c.year = t.EditYear;
    c.month = t.EditMonthOrHour;
    c.day = t.EditDayOrMinute;
  } else {
    c.hour = t.EditMonthOrHour;
    c.minute = t.EditDayOrMinute;
    c.pm = t.ShownPmBit != 0;
  }
  WriteClockCommand(c);
}

// The list's first row with the popup's row in the middle position.
std::uint32_t MiddleFirstRow() { return DatePopup() ? 4 : 5; }
// Row 6 with first row 4 and row 7 with first row 5 both land at position 2, counted from 0, which
// is where the box opens.
std::uint32_t PopupRow() { return DatePopup() ? 6 : 7; }

void DrawRowAt(std::uint16_t* buffer, std::uint32_t row, int position, int y, bool withValue) {
  // The position serves just to look up x, as y comes from the caller. Clamping lets the sliding
  // list pass positions beyond both ends, such as -2, which take the x of the nearest visible row.
  const SkinText& place = Text(TEXT_ROW_FIRST + std::clamp(position, 0, ROW_POSITIONS - 1));
  if (withValue) {
    DrawTab1Row(buffer, row, place.x, y, place.x, y, SLOT_LABELS);
  } else {
    DrawTab1Label(buffer, row, place.x, y, SLOT_LABELS);
  }
}

// The list while it moves: as at rest from FirstRow, shifted, the popup's row selected and without
// its value.
void DrawMovingList(std::uint16_t* buffer, int shift) {
  const std::uint32_t first = General().FirstRow;
  const SkinIcon& rowImage = Section().Icon[1];
  // Two extra rows on each side fill the gaps that open while the list slides by up to two rows.
  for (int p = -2; p < ROW_POSITIONS + 2; ++p) {
    const int y = rowImage.y + ROW_HEIGHT * p + shift;
    if (y > 0 && y < pixbase::kScreenHeight) Image(buffer, rowImage.Name, rowImage.x, y);
  }
  const SkinIcon& mark = Section().Button1[9];
  Image(buffer, mark.Name, mark.x, mark.y + ROW_HEIGHT * (static_cast<int>(PopupRow()) - static_cast<int>(first)) + shift);
  for (int p = -2; p < ROW_POSITIONS + 2; ++p) {
    const long row = static_cast<long>(first) + p;
    // Near the top of the list the extra positions fall before row 1, where there is nothing to
    // draw. The signed type keeps first + p from wrapping round.
    if (row < 1) continue;
    const int y = Text(TEXT_ROW_FIRST).y + ROW_HEIGHT * p + shift;
    DrawRowAt(buffer, static_cast<std::uint32_t>(row), p, y, static_cast<std::uint32_t>(row) != PopupRow());
  }
}

// The list behind the box: the rows around the popup's row, values only at the first and last
// positions.
void DrawListUnderBox(std::uint16_t* buffer) {
  const SkinIcon& rowImage = Section().Icon[1];
  for (int k = 0; k < 4; ++k) Image(buffer, rowImage.Name, rowImage.x, rowImage.y + ROW_HEIGHT * k);
  const SkinIcon& at = Section().Button1[11];
  Image(buffer, Section().Button1[9].Name, at.x, at.y);
  const std::uint32_t first = MiddleFirstRow();
  for (int p = 0; p < ROW_POSITIONS; ++p) {
    const SkinText& place = Text(TEXT_ROW_FIRST + p);
    DrawRowAt(buffer, first + static_cast<std::uint32_t>(p), p, place.y, p == 0 || p == ROW_POSITIONS - 1);
  }
}

void DrawBox(std::uint16_t* buffer, int h) {
  // The upper part moves up by h and the lower part down by h, with the sides and the black inside
  // stretched between them. The same code therefore serves the growing box and, with h = 80, the
  // open one.
  const int px = Px(), py = Py(), qx = Qx(), qy = Qy();
  Image(buffer, Section().Icon[3].Name, px, py - h - 3);
  Image(buffer, Section().Icon[4].Name, qx, qy + h - 3);
  DD_BrushRect(buffer, {px, py - h + 48, px + 2, qy + h}, 0xFFFF);
  DD_BrushRect(buffer, {px + 2, py - h + 48, px + 228, qy + h}, 0x0000);
  DD_BrushRect(buffer, {qx + 228, py - h + 48, qx + 230, qy + h}, 0xFFFF);
  for (int k = 0; k < WheelCount(); ++k) {
    Image(buffer, Section().Flag[0].Name0, px + WheelOf(k).arrow, py - h + 18);
    Image(buffer, Section().Flag[1].Name0, px + WheelOf(k).arrow, qy + h - 32);
  }
  for (int j = 0; j < 2; ++j) {
    const bool shown = DatePopup() ? py - h + 80 * j < qy + h : py - h + 80 + j < qy + h;
    if (shown) Image(buffer, Section().Icon[15].Name, px + 2, py - h + 74 + 80 * j);
  }
}

void DrawAmPm(std::uint16_t* buffer, bool pm) {
  if (DatePopup() || Hours24()) return;
  const SkinFlag& marks = Skin().HomeSection.Flag[0];
  Image(buffer, pm ? marks.Name1 : marks.Name0, Text(TEXT_AM_PM_ANCHOR).x + 468, Text(TEXT_AM_PM_ANCHOR).y + 12);
}

void DrawValues(std::uint16_t* buffer, int top, int activeWheel, int offset) {
  for (int k = 0; k < WheelCount(); ++k) {
    const Wheel& w = WheelOf(k);
    // An activeWheel of 0 matches no wheel, so then all values are drawn at rest.
    const int y = top + (k + 1 == activeWheel ? offset : 0);
    DrawSlot(buffer, 11 + k, {Px() + w.left, y - 2, Px() + w.right, y + 78}, pixbase::kPlaceCentred);
  }
}

// The arrow pressed: its pressed image; true when one is drawn (no wheel step at this paint).
bool DrawPressedArrow(std::uint16_t* buffer) {
  TouchState& touch = Touch();
  const std::uint32_t id = touch.HighlightId;
  const std::uint32_t first = DatePopup() ? 80 : 86, count = DatePopup() ? 6 : 4;
  if (id < first || id >= first + count) return false;
  // The first half of the ids are up arrows and the second half down arrows, each in wheel order.
  // Id 84 in the date popup is 84 - 80 = 4, past the first 3, so it points down, and 4 % 3 = 1 is
  // the month.
  const std::uint32_t half = count / 2;
  const bool up = id - first < half;
  const int wheel = static_cast<int>((id - first) % half);
  if (up) {
    // The places equal DrawBox's arrows at h = 80: py - 80 + 18 is py - 62, and below, qy + 80 -
    // 32 is qy + 48. A change there must be made here too.
    Image(buffer, Section().Flag[0].Name1, Px() + WheelOf(wheel).arrow, Py() - 62);
  } else {
    Image(buffer, Section().Flag[1].Name1, Px() + WheelOf(wheel).arrow, Qy() + 48);
  }
  // Cleared after drawing, so even a tap that ended before this paint shows its pressed image
  // once.
  if (!touch.PenIsDown) touch.HighlightId = 0;
  return true;
}

// Moves a released wheel one paint closer to rest. Up to 20 pixels it shrinks back: 20, 15, 11, 8
// and on to 0, where the added 5 ensures at least one pixel per call. Beyond 20 it grows away: 30,
// 37, then 45, which exceeds 40 and becomes offset 0 with stepBy 1. Negative offsets mirror this.
int Settle(int offset, int& stepBy) {
  stepBy = 0;
  if (offset > 0) {
    const double t = offset <= 20 ? (offset + 5) * 0.2 : (offset + 5) * -0.2;
    offset -= static_cast<int>(t);
    if (offset > WHEEL_STEP) {
      stepBy = offset / WHEEL_STEP;
      offset = 0;
    } else if (offset <= 0) {
      offset = 0;
    }
  } else if (offset < 0) {
    const double t = offset >= -20 ? (offset - 5) * 0.2 : (offset - 5) * -0.2;
    offset -= static_cast<int>(t);
    if (offset < -WHEEL_STEP) {
      stepBy = offset / WHEEL_STEP;
      offset = 0;
    } else if (offset >= 0) {
      offset = 0;
    }
  }
  return offset;
}

void WheelStep(std::uint16_t* buffer) {
  Tab1State& t = Tab1();
  TouchState& touch = Touch();
  const bool penDown = touch.PenIsDown != 0;
  // ClockPopupPenDown starts a drag even when the pen lands on no wheel; such a drag is ended
  // here.
  if (penDown && t.WheelField == 0) t.WheelDrag = 0;
  if (t.WheelField != 0) {
    t.CoastField = 0;
    const int wheel = t.WheelField;
    if (penDown) {
      const int d = App().LastPenPoint.load().y - touch.PenDownY;
      // Splits the pen's travel into whole steps and a remainder of the same sign: 95 pixels give
      // q = 2 and an offset of 15, while -95 gives -2 and -15.
      const int q = d / WHEEL_STEP;
      t.WheelOffset = d - WHEEL_STEP * q;
      if (q != 0) touch.PenDownY = App().LastPenPoint.load().y + t.WheelOffset;
      // Subtracted because the preceding value is drawn above: pulling the wheel down brings
      // smaller values into the middle.
      SetWheelValue(wheel, EditedValue(wheel) - q);
    } else {
      // On release the wheel passes from WheelField to CoastField, so it stays the active one
      // without being held. Its speed is the difference between two pen samples, and settling
      // below waits until that speed is 0.
      t.CoastField = t.WheelField.load();
      t.WheelField = 0;
      t.WheelSpeed = touch.PenSampleY[1] - touch.PenSampleY[0];
      General().SampleInterval = touch.PenMoveTick - touch.PenSampleTick;
    }
  }
  if (t.WheelField == 0 && !penDown && t.WheelSpeed == 0 && t.CoastField != 0) {
    int stepBy = 0;
    t.WheelOffset = Settle(t.WheelOffset, stepBy);
    if (stepBy != 0) SetWheelValue(t.CoastField, EditedValue(t.CoastField) - stepBy);
  }
  const int active = t.WheelField != 0 ? t.WheelField : t.CoastField;
  if (active != 0) {
    const int v = EditedValue(active);
    const int kind = KindOf(active);
    MakeNumber(11 + active - 1, v, kind == WHEEL_YEAR);
    MakeNumber(SLOT_BEFORE, ValueBefore(kind, v), kind == WHEEL_YEAR);
    MakeNumber(SLOT_AFTER, ValueAfter(kind, v), kind == WHEEL_YEAR);
  }
  const int px = Px(), py = Py();
  // The strips above and below the value window are saved before the values are drawn and put back
  // afterwards. This cuts off the parts of sliding numbers that stick out, so the order of save,
  // draw and restore matters.
  DD_SaveBackupImg(buffer, {px, py - 83, 230, 80}, 2);
  DD_SaveBackupImg(buffer, {px, Section().Button1[12].y - 4, 230, 80}, 3);
  const int offset = t.WheelOffset;
  DrawValues(buffer, py, active, offset);
  if (active != 0) {
    const Wheel& w = WheelOf(active - 1);
    // The neighbours sit 40 pixels above and below the active value's top at py + offset - 2. That
    // equals WHEEL_STEP, so after a full step the neighbour stands exactly where the old value
    // was.
    DrawSlot(buffer, SLOT_BEFORE, {px + w.left, py + offset - 42, px + w.right, py + offset + 38}, pixbase::kPlaceCentred);
    DrawSlot(buffer, SLOT_AFTER, {px + w.left, py + offset + 38, px + w.right, py + offset + 118}, pixbase::kPlaceCentred);
  }
  DD_DrawBackupImg(buffer, 2);
  DD_DrawBackupImg(buffer, 3);
  // At rest, the clock is written and WheelDrag cleared, which keeps DrawOpen from calling
  // WheelStep again and so from sending the clock at each paint.
  if (t.WheelOffset == 0 && t.WheelSpeed == 0 && t.WheelField == 0) {
    t.CoastField = 0;
    WriteShownClock();
    t.WheelDrag = 0;
  }
}

void DrawOpen(std::uint16_t* buffer) {
  Tab1State& t = Tab1();
  // Reported values are taken over just while no wheel is held or settling; otherwise a status
  // update would undo the user's turning.
  if (t.WheelField == 0 && t.CoastField == 0 && ShownDiffersFromReported()) TakeReportedValues();
  DrawListUnderBox(buffer);
  DrawBox(buffer, OPEN_HALF_HEIGHT);
  if (!DrawPressedArrow(buffer) && t.WheelDrag == 1) WheelStep(buffer);
  if (t.WheelDrag == 0 && Touch().HighlightId != ID_WHEELS) DrawValues(buffer, Py(), 0, 0);
  DrawAmPm(buffer, t.ShownPmBit != 0);
}

}  // namespace

bool DrawClockPopup(std::uint16_t* buffer) {
  GeneralScreenState& g = General();
  if (g.PopupNumber != 6 && g.PopupNumber != 7) return false;
  Tab1State& t = Tab1();
  if (g.PopupTexturesPending) {
    // Clears the slots of whichever popup was open before, then TakeReportedValues fills those
    // this one needs.
    for (int slot = 11; slot <= 14; ++slot) DD_ReleaseTexture(slot);
    TakeReportedValues();
    t.WheelField = 0;
    t.WheelSpeed = 0;
    g.PopupTexturesPending = 0;
    g.PopupState = 0;
    t.PopupStep = 0;
    t.PopupStepIndex = 0;
  }
  bool done = false;
  switch (g.PopupState) {
    case 0: {
      // Negative when the popup's row is below the middle: FirstRow 3 in the date popup gives 3 -
      // 4 = -1, so the list slides up by one row.
      const int diff = static_cast<int>(g.FirstRow) - static_cast<int>(MiddleFirstRow());
      if (diff == 0) {
        DrawListUnderBox(buffer);
        g.PopupState = 1;
        t.PopupStep = 0;
        break;
      }
      const Steps& steps = std::abs(diff) >= 2 ? MOVE_TWO_ROWS : MOVE_ONE_ROW;
      const std::int32_t step = NextPopupStep(steps, done);
      DrawMovingList(buffer, diff < 0 ? -step : step);
      if (step == steps.back()) {
        // The step counters are reset with the state so that the growth does not continue from
        // where the slide ended.
        g.PopupState = 1;
        t.PopupStepIndex = 0;
        t.PopupStep = 0;
      }
      break;
    }
    case 1: {
      const std::int32_t h = NextPopupStep(GROW, done);
      DrawListUnderBox(buffer);
      DrawBox(buffer, h);
      const int py = Py(), qy = Qy();
      for (int k = 0; k < WheelCount(); ++k) {
        if (py - h + 80 * k >= qy + h) continue;
        const Wheel& w = WheelOf(k);
        // At h = 80 this spans py - 2 to py + 78, the resting place in DrawValues, so the numbers
        // stay put when the box is fully open.
        DrawSlot(buffer, 11 + k, {Px() + w.left, py - h + 78, Px() + w.right, py - h + 158}, pixbase::kPlaceCentred);
      }
      DrawAmPm(buffer, (Status().HourByte & 0x20) != 0);
      if (done) g.PopupState = 2;
      break;
    }
    default:
      DrawOpen(buffer);
      break;
  }
  // Requests the next paint each time, since the slide, the growth and the settling wheels advance
  // only by painting.
  Screens().RedrawFlag = 1;
  return true;
}

std::uint32_t ClockPopupPenDown(std::uint32_t id, std::int32_t x) {
  const std::uint8_t popup = General().PopupNumber;
  // The pen has no effect on the popup until it is fully open in state 2.
  if ((popup != 6 && popup != 7) || General().PopupState != 2 || General().GeneralTab != 1) return id;
  const int wheel = WheelAt(x);
  const std::uint32_t upFirst = popup == 6 ? 80 : 86;
  const std::uint32_t downFirst = popup == 6 ? 83 : 88;
  switch (id) {
    case ID_WHEELS:
      Tab1().WheelDrag = 1;
      if (wheel != 0) Tab1().WheelField = static_cast<std::uint8_t>(wheel);
      return id;
    case ID_UP_ROW: return wheel != 0 ? upFirst + static_cast<std::uint32_t>(wheel) - 1 : id;
    // Popup 7 with the pen on the second wheel gives 88 + 2 - 1 = 89, minute down.
    case ID_DOWN_ROW: return wheel != 0 ? downFirst + static_cast<std::uint32_t>(wheel) - 1 : id;
    default: return id;
  }
}

std::uint32_t ClockPopupReleaseId(std::uint32_t id, std::int32_t x, std::int32_t y) {
  const std::uint8_t popup = General().PopupNumber;
  if ((popup != 6 && popup != 7) || General().GeneralTab != 1) return id;
  const std::uint32_t highlight = Touch().HighlightId;
  const std::uint32_t upFirst = popup == 6 ? 80 : 86, downFirst = popup == 6 ? 83 : 88;
  const std::uint32_t half = popup == 6 ? 3 : 2;
  const int wheel = WheelAt(x);
  const auto& rects = ButtonRects().GeneralRects;
  if (highlight >= upFirst && highlight < upFirst + half && PointInRect(rects[15], x, y)) {
    // The pen may slide along the row: pressing year up (80) and lifting over the month gives 81.
    // Lifting where no wheel is gives 0 in place of an arrow id.
    return wheel != 0 ? upFirst + static_cast<std::uint32_t>(wheel) - 1 : 0;
  }
  if (highlight >= downFirst && highlight < downFirst + half && PointInRect(rects[17], x, y)) {
    return wheel != 0 ? downFirst + static_cast<std::uint32_t>(wheel) - 1 : 0;
  }
  return id;
}

}  // namespace setting
