#pragma once
// The microcontroller's clock as the simulator keeps it: the date and time its frames carry (record
// bytes 2 to 8: year high and low, month, day, a spare byte, the hour byte with 0x20 for the
// afternoon and 0x40 for a 24-hour display, the minute). The settings screen sets it with the
// 9-byte ClockCommand [C1, year high, year low, month, day, hour, minute, 24-hour, PM]; a command
// that names a date or time that does not exist leaves the clock as it was. The simulator runs it
// on one second at a time (record byte 13 holds the second); the general screen's clock-format
// command switches it between its 12- and 24-hour forms.

#include <cstdint>
#include <span>

#include "sim/mcu/frame_record.h"

namespace sim::mcu {

inline constexpr std::uint8_t kClockCommand = 0xC1;

struct ClockValues {
  std::uint16_t year = 2024;  // the main menu frame's date: 1 January 2024, 12 o'clock
  std::uint8_t month = 1;
  std::uint8_t day = 1;
  std::uint8_t hour = 12;  // 0..23 with a 24-hour display, 1..12 with a 12-hour one
  std::uint8_t minute = 0;
  bool hours24 = true;
  bool pm = false;
  std::uint8_t second = 0;
  bool operator==(const ClockValues&) const = default;
};

// The hour byte of the frames: the hour in bits 0-4, 0x20 in the afternoon, 0x40 for a 24-hour
// display.
std::uint8_t HourByte(const ClockValues& values);

// True when the values name a date and time that exist (every fourth year a leap year).
bool IsValidClock(const ClockValues& values);

class ClockModel {
 public:
  const ClockValues& values() const { return values_; }
  // Sets the clock; false (and nothing changes) for values that do not exist.
  bool Set(const ClockValues& values);

  // True for a ClockCommand (nine bytes starting with C1), whether or not it changed the clock.
  bool Apply(std::span<const std::uint8_t> command);

  // One second on, carrying into the minute, hour, day, month and year.
  void Advance();
  // The same time in the 12-hour (1..12 with the afternoon bit) or the 24-hour form.
  void SetHours24(bool hours24);

  // Writes the clock into a record's bytes 2 to 8 and 13 (a record too short for them is left alone).
  void Stamp(Record& record) const;

 private:
  ClockValues values_;
};

}  // namespace sim::mcu
