/*
 * Keeps one date and time, sets it from checked values, runs it on by the second and stamps it
 * into records. Commands reach the clock through Set, which refuses impossible values whole.
 * Advance and SetHours24 both go through a plain 0..23 hour, so the carry at midnight is the same
 * for either display form.
 */
#include "sim/mcu/clock_model.h"

#include "sim/mcu/sim_log.h"

namespace sim::mcu {
namespace {

inline constexpr std::size_t kCommandBytes = 9;
inline constexpr std::size_t kYearHigh = 2, kYearLow = 3, kMonth = 4, kDay = 5, kHour = 7, kMinute = 8, kSecond = 13;
inline constexpr std::uint8_t kPmBit = 0x20, kHours24Bit = 0x40;

int DaysIn(int month, int year) {
  switch (month) {
    case 4: case 6: case 9: case 11: return 30;
    case 2: return year % 4 == 0 ? 29 : 28;
    default: return 31;
  }
}

// In the 12-hour form 12 % 12 is 0, so 12 am gives 0, 12 pm gives 12 and 3 pm gives 15.
int Hour24(const ClockValues& v) { return v.hours24 ? v.hour : v.hour % 12 + (v.pm ? 12 : 0); }

void SetHour24(ClockValues& v, int hour) {
  if (v.hours24) {
    v.hour = static_cast<std::uint8_t>(hour);
    v.pm = false;
  } else {
    // Hours 0 and 12 both read 12 here; only pm tells them apart.
    v.hour = static_cast<std::uint8_t>(hour % 12 == 0 ? 12 : hour % 12);
    v.pm = hour >= 12;
  }
}

}  // namespace

bool IsValidClock(const ClockValues& v) {
  if (v.year > 9999 || v.month < 1 || v.month > 12 || v.day < 1 || v.day > DaysIn(v.month, v.year)) return false;
  if (v.minute > 59 || v.second > 59) return false;
  return v.hours24 ? v.hour <= 23 : (v.hour >= 1 && v.hour <= 12);
}

bool ClockModel::Set(const ClockValues& values) {
  if (!IsValidClock(values)) return false;
  values_ = values;
  return true;
}

bool ClockModel::Apply(std::span<const std::uint8_t> command) {
  if (command.size() != kCommandBytes || command[0] != kClockCommand) return false;
  // The command bytes follow the field order of ClockValues. It carries no second, so setting the
  // clock starts the minute at 0.
  const ClockValues wanted{static_cast<std::uint16_t>(command[1] << 8 | command[2]), command[3], command[4], command[5],
                           command[6], command[7] != 0, command[8] != 0};
  if (!Set(wanted)) SimLine("clock command names no real date or time; the clock keeps its value");
  return true;
}

void ClockModel::Advance() {
  ClockValues& v = values_;
  if (++v.second < 60) return;
  v.second = 0;
  if (++v.minute < 60) return;
  v.minute = 0;
  int hour = Hour24(v) + 1;
  if (hour == 24) {
    hour = 0;
    if (++v.day > DaysIn(v.month, v.year)) {
      v.day = 1;
      if (++v.month > 12) {
        v.month = 1;
        ++v.year;
      }
    }
  }
  SetHour24(v, hour);
}

void ClockModel::SetHours24(bool hours24) {
  // Read the hour before changing hours24, because Hour24 interprets the stored hour by that flag.
  const int hour = Hour24(values_);
  values_.hours24 = hours24;
  SetHour24(values_, hour);
}

std::uint8_t HourByte(const ClockValues& v) {
  return static_cast<std::uint8_t>((v.hour & 0x1F) | (v.pm ? kPmBit : 0) | (v.hours24 ? kHours24Bit : 0));
}

void ClockModel::Stamp(Record& record) const {
  if (record.size() <= kMinute) return;
  record[kYearHigh] = static_cast<std::uint8_t>(values_.year >> 8);
  record[kYearLow] = static_cast<std::uint8_t>(values_.year & 0xFF);
  record[kMonth] = values_.month;
  record[kDay] = values_.day;
  record[kHour] = HourByte(values_);
  record[kMinute] = values_.minute;
  // The second lies beyond the other fields, so a record of 9 to 13 bytes gets the date and time
  // without it.
  if (record.size() > kSecond) record[kSecond] = values_.second;
}

}  // namespace sim::mcu
