#pragma once
// The clock the general screen's date and time popups set: the 9-byte ClockCommand [C1, year high,
// year low, month, day, hour, minute, 24-hour, PM], the field rules of the date and time wheels and
// arrows, and the lengths of the months (every fourth year a leap year, no century rule).

#include <array>
#include <cstdint>

namespace setting {

using ClockBytes = std::array<std::uint8_t, 9>;

struct ClockValues {
  std::uint32_t year;
  std::uint8_t month, day, hour, minute;
  bool hours24, pm;
};

ClockBytes ClockCommandBytes(const ClockValues& values);
// Writes the command to "IRC1:" in one write.
void WriteClockCommand(const ClockValues& values);
// The StatusBlock's clock.
ClockValues ReportedClock();

// Days of `month` (1..12; any other month has 28 or 29) in a year of `yearLow`'s divisibility by 4.
int MonthLength(int month, std::uint8_t yearLow);

// Brings `value` into the range of date field 1 (year), 2 (month) or 3 (day, by the StatusBlock's
// month) and stores it in the popup's edited field; the stored value (another field: nothing).
int StepDateField(std::uint8_t field, int value);

// The hour wheel's rule for the new value `v` after `oldHour`: a 12-hour clock toggles ShownPmBit
// across 11 and 12 and runs 1..12, a 24-hour clock 0..23.
std::uint8_t StepHourWheel(int v, int oldHour, bool hours24);
std::uint8_t StepMinuteWheel(int v);

// The values drawn above (before) and below (after) the active wheel's value.
int ValueBefore(int wheelKind, int v);
int ValueAfter(int wheelKind, int v);
enum WheelKind { WHEEL_YEAR, WHEEL_MONTH, WHEEL_DAY, WHEEL_HOUR_24, WHEEL_HOUR_12, WHEEL_MINUTE };

// Arrow ids of the popups: 80..82 up and 83..85 down for year, month, day; 86, 87 up and 88, 89
// down for hour, minute. Writes the StatusBlock's clock with the field stepped; false for
// another id.
inline constexpr std::uint32_t ID_ARROW_FIRST = 80, ID_ARROW_LAST = 89;
bool RunClockArrow(std::uint32_t id);

}  // namespace setting
