/*
 * Turns the clock in the microcontroller's status block into ClockValues, steps single fields with
 * wraparound, and sends the result back as one command. RunClockArrow does the round trip by
 * itself: it reads the reported clock, steps one field and writes the whole clock. The wheels
 * instead use StepDateField, StepHourWheel and StepMinuteWheel to bring a turned value into range
 * before the popup writes it. Both ways share ShownPmBit, because the PM mark of a 12-hour clock
 * must follow the hour across noon and midnight.
 */
#include "setting/general/clock_command.h"

#include "framework/comm_link.h"
#include "setting/general/general_tab1_state.h"
#include "setting/setting_state.h"

namespace setting {
namespace {

inline constexpr int LAST_YEAR = 9999;

}  // namespace

ClockBytes ClockCommandBytes(const ClockValues& v) {
  // The year goes high byte first: 2024 is 0x07E8 and is sent as 07 E8.
  return {0xC1,
          static_cast<std::uint8_t>(v.year >> 8),
          static_cast<std::uint8_t>(v.year & 0xFF),
          v.month,
          v.day,
          v.hour,
          v.minute,
          static_cast<std::uint8_t>(v.hours24 ? 1 : 0),
          static_cast<std::uint8_t>(v.pm ? 1 : 0)};
}

void WriteClockCommand(const ClockValues& values) { WriteMcuCommand(ClockCommandBytes(values)); }

ClockValues ReportedClock() {
  const StatusBlock& s = Status();
  // HourByte packs three things: bits 0..4 hold the hour, 0x20 is PM and 0x40 is the 24-hour mode.
  // So 0x2B is 11 PM on a 12-hour clock and 0x57 is 23 on a 24-hour one.
  const std::uint8_t hour = s.HourByte;
  return {static_cast<std::uint32_t>(s.YearHigh * 256 + s.YearLow), s.Month, s.Day,
          static_cast<std::uint8_t>(hour & 0x1F), s.Minute, (hour & 0x40) != 0, (hour & 0x20) != 0};
}

int MonthLength(int month, std::uint8_t yearLow) {
  switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    // The low byte is enough because 256 is divisible by 4: 2024 ends in 0xE8, whose low two bits
    // are 0, giving 29.
    default: return (yearLow & 3) == 0 ? 29 : 28;
  }
}

int StepDateField(std::uint8_t field, int value) {
  Tab1State& t = Tab1();
  switch (field) {
    case 2:
      // A value past one end goes to the other end and the excess is not carried: 14 becomes 1,
      // not 2.
      if (value < 1) value = 12;
      if (value > 12) value = 1;
      t.EditMonthOrHour = static_cast<std::uint8_t>(value);
      return value;
    case 3: {
      const int length = MonthLength(Status().Month, Status().YearLow);
      if (value > length) value = 1;
      if (value < 1) value = length;
      t.EditDayOrMinute = static_cast<std::uint8_t>(value);
      return value;
    }
    case 1:
      if (value < 0) value = LAST_YEAR;
      if (value > LAST_YEAR) value = 0;
      t.EditYear = static_cast<std::uint32_t>(value);
      return value;
    default:
      return value;
  }
}

std::uint8_t StepHourWheel(int v, int oldHour, bool hours24) {
  if (hours24) {
    if (v >= 24) v = 0;
    if (v < 0) v = 23;
    return static_cast<std::uint8_t>(v);
  }
  Tab1State& t = Tab1();
  // Going from 11 to 12 or back changes the half of the day. An unchanged hour, which the popup
  // passes on paints without a step, matches neither test, and 1 going down to 0 becomes 12 in the
  // same half.
  if ((v == 12 && oldHour >= 1 && oldHour <= 11) || (v == 11 && oldHour > 11)) t.ShownPmBit = t.ShownPmBit ^ 0x20;
  if (v >= 13) v = 1;
  if (v < 1) v = 12;
  return static_cast<std::uint8_t>(v);
}

std::uint8_t StepMinuteWheel(int v) {
  if (v >= 60) v = 0;
  if (v < 0) v = 59;
  return static_cast<std::uint8_t>(v);
}

int ValueBefore(int kind, int v) {
  switch (kind) {
    case WHEEL_YEAR: return v == 0 ? LAST_YEAR : v - 1;
    case WHEEL_MONTH: return v <= 1 ? 12 : v - 1;
    case WHEEL_DAY: return v <= 1 ? 31 : v - 1;
    case WHEEL_HOUR_24: return v == 0 ? 23 : v - 1;
    case WHEEL_HOUR_12: return v <= 1 ? 12 : v - 1;
    default: return v == 0 ? 59 : v - 1;
  }
}

int ValueAfter(int kind, int v) {
  switch (kind) {
    case WHEEL_YEAR: return v == LAST_YEAR ? 0 : v + 1;
    case WHEEL_MONTH: return v >= 12 ? 1 : v + 1;
    case WHEEL_DAY: return v >= 31 ? 1 : v + 1;
    case WHEEL_HOUR_24: return v >= 23 ? 0 : v + 1;
    case WHEEL_HOUR_12: return v >= 12 ? 1 : v + 1;
    default: return v >= 59 ? 0 : v + 1;
  }
}

bool RunClockArrow(std::uint32_t id) {
  if (id < ID_ARROW_FIRST || id > ID_ARROW_LAST) return false;
  ClockValues c = ReportedClock();
  const int length = MonthLength(c.month, Status().YearLow);
  Tab1State& t = Tab1();
  switch (id) {
    case 80: c.year = c.year >= 9999 ? 0 : c.year + 1; break;
    case 81: c.month = c.month >= 12 ? 1 : static_cast<std::uint8_t>(c.month + 1); break;
    case 82: c.day = c.day >= length ? 1 : static_cast<std::uint8_t>(c.day + 1); break;
    case 83: c.year = c.year == 0 ? 0 : c.year - 1; break;
    case 84: c.month = c.month <= 1 ? 12 : static_cast<std::uint8_t>(c.month - 1); break;
    case 85: c.day = c.day <= 1 ? static_cast<std::uint8_t>(length) : static_cast<std::uint8_t>(c.day - 1); break;
    case 86:
    case 88: {
      const bool up = id == 86;
      if (c.hours24) {
        c.hour = up ? (c.hour > 22 ? 0 : static_cast<std::uint8_t>(c.hour + 1))
                    : (c.hour == 0 ? 23 : static_cast<std::uint8_t>(c.hour - 1));
      } else {
        // Tested on the hour before the step: 11 PM going up becomes 12 while ShownPmBit goes from
        // 0x20 to 0.
        if (c.hour == (up ? 11 : 12)) t.ShownPmBit = t.ShownPmBit ^ 0x20;
        c.hour = up ? (c.hour > 11 ? 1 : static_cast<std::uint8_t>(c.hour + 1))
                    : (c.hour <= 1 ? 12 : static_cast<std::uint8_t>(c.hour - 1));
      }
      c.pm = t.ShownPmBit != 0;
      break;
    }
    case 87: c.minute = c.minute >= 59 ? 0 : static_cast<std::uint8_t>(c.minute + 1); break;
    default: c.minute = c.minute == 0 ? 59 : static_cast<std::uint8_t>(c.minute - 1); break;
  }
  WriteClockCommand(c);
  return true;
}

}  // namespace setting
