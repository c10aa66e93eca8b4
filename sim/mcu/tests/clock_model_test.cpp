// The simulator's clock: a ClockCommand sets the date and time every frame of the model carries,
// and one that names a date or time that does not exist leaves the clock as it was.
#include "sim/mcu/clock_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim/mcu/mcu_model.h"

namespace sim::mcu {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The rows run in order on one model, so a refused command is seen by its frame still carrying the
// last accepted date: the rows from 29 February 2023 to hour 0 on a 12-hour clock expect 29
// February 2024, 7:05 PM. Moving or removing a row changes what the rows after it must expect. The
// hour byte holds the hour in its low five bits, 0x40 for the 24-hour form and 0x20 for PM: 9 h
// gives 0x49, 7 PM gives 0x27 and 23 h gives 0x57.
TEST(ClockModelTest, ACommandSetsTheClockOrKeepsItForADateThatDoesNotExist) {
  McuModel model({});
  model.Show(*model.AnswerTo(Bytes{0x34, 0x0A}));  // the settings icon: the general screen
  struct Case {
    const char* what;
    Bytes command;
    Bytes frameBytes2To8;  // year high, year low, month, day, spare, hour byte, minute
  } cases[] = {
      {"24 h", {0xC1, 0x07, 0xEA, 3, 9, 9, 41, 1, 0}, {0x07, 0xEA, 3, 9, 0, 0x49, 41}},
      {"12 h PM", {0xC1, 0x07, 0xEA, 3, 9, 7, 5, 0, 1}, {0x07, 0xEA, 3, 9, 0, 0x27, 5}},
      {"29 February 2024", {0xC1, 0x07, 0xE8, 2, 29, 7, 5, 0, 1}, {0x07, 0xE8, 2, 29, 0, 0x27, 5}},
      {"29 February 2023 does not exist", {0xC1, 0x07, 0xE7, 2, 29, 8, 0, 1, 0}, {0x07, 0xE8, 2, 29, 0, 0x27, 5}},
      {"31 April does not exist", {0xC1, 0x07, 0xEA, 4, 31, 8, 0, 1, 0}, {0x07, 0xE8, 2, 29, 0, 0x27, 5}},
      {"month 13", {0xC1, 0x07, 0xEA, 13, 1, 8, 0, 1, 0}, {0x07, 0xE8, 2, 29, 0, 0x27, 5}},
      {"minute 60", {0xC1, 0x07, 0xEA, 1, 1, 8, 60, 1, 0}, {0x07, 0xE8, 2, 29, 0, 0x27, 5}},
      {"hour 0 on a 12-hour clock", {0xC1, 0x07, 0xEA, 1, 1, 0, 0, 0, 0}, {0x07, 0xE8, 2, 29, 0, 0x27, 5}},
      {"year 0, hour 23", {0xC1, 0x00, 0x00, 1, 1, 23, 59, 1, 0}, {0x00, 0x00, 1, 1, 0, 0x57, 59}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A refused date is still answered with a frame; only the bytes in it tell whether the clock
    // changed.
    const std::optional<Record> answer = model.AnswerTo(c.command);
    ASSERT_TRUE(answer) << "the screen shows the clock again";
    EXPECT_EQ((*answer)[1], 0x60);
    EXPECT_EQ(Bytes(answer->begin() + 2, answer->begin() + 9), c.frameBytes2To8);
    model.Show(*answer);
    // Mode 0x10 is another screen than the 0x60 of the answer, so equal bytes here show that the
    // time belongs to the model and not to one screen.
    const Record home = model.FrameOf(0x10);
    EXPECT_EQ(Bytes(home.begin() + 2, home.begin() + 9), c.frameBytes2To8) << "every frame carries it";
  }
  // The last row was accepted: year 0 is a valid year, and the refused rows before it left nothing
  // behind.
  EXPECT_EQ(model.clock().values(), (ClockValues{0, 1, 1, 23, 59, true, false}));
  EXPECT_FALSE(model.clock().Apply(Bytes{0xC1, 0x07})) << "too short: not a clock command";
  EXPECT_FALSE(model.clock().Apply(Bytes{0xC0, 0x16})) << "another command";
}

// The 12-hour rows keep the hour between 1 and 12 and hold PM in a flag of its own. The flag turns
// when 11:59:59 becomes 12:00:00, not when 12 becomes 1, and the date moves on only at midnight:
// 11:59:59 PM on 30 April becomes 12:00:00 AM on 1 May.
TEST(ClockModelTest, ASecondOnCarriesIntoMinuteHourDayMonthAndYear) {
  struct Case {
    const char* what;
    ClockValues before, after;
  } cases[] = {
      {"a second", {2024, 9, 17, 10, 35, true, false, 40}, {2024, 9, 17, 10, 35, true, false, 41}},
      {"a minute", {2024, 9, 17, 10, 35, true, false, 59}, {2024, 9, 17, 10, 36, true, false, 0}},
      {"the year", {2024, 12, 31, 23, 59, true, false, 59}, {2025, 1, 1, 0, 0, true, false, 0}},
      {"leap day", {2024, 2, 28, 23, 59, true, false, 59}, {2024, 2, 29, 0, 0, true, false, 0}},
      {"no leap day", {2023, 2, 28, 23, 59, true, false, 59}, {2023, 3, 1, 0, 0, true, false, 0}},
      {"noon on 12 hours", {2024, 9, 17, 11, 59, false, false, 59}, {2024, 9, 17, 12, 0, false, true, 0}},
      {"one after noon", {2024, 9, 17, 12, 59, false, true, 59}, {2024, 9, 17, 1, 0, false, true, 0}},
      {"midnight on 12 hours", {2024, 4, 30, 11, 59, false, true, 59}, {2024, 5, 1, 12, 0, false, false, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new clock for each row keeps the rows independent, unlike the commands of the test above.
    ClockModel clock;
    ASSERT_TRUE(clock.Set(c.before));
    clock.Advance();
    EXPECT_EQ(clock.values(), c.after);
  }
}

// The same command switches there and back, and the time must survive both ways: 22 h becomes 10
// with the PM bit, 0x2A, and then 0x40 | 22, 0x56, again.
TEST(ClockModelTest, TheClockFormatCommandSwitchesBetweenTheTwelveAndTwentyFourHourForms) {
  McuModel model({});
  ASSERT_TRUE(model.clock().Set({2024, 9, 17, 22, 35, true, false, 0}));
  const std::optional<Record> twelve = model.AnswerTo(Bytes{0xC0, 0x15});
  ASSERT_TRUE(twelve);
  EXPECT_EQ((*twelve)[1], 0x60) << "the general screen shows the new form";
  EXPECT_EQ((*twelve)[7], 0x20 | 10) << "10 PM";
  const std::optional<Record> again = model.AnswerTo(Bytes{0xC0, 0x15});
  EXPECT_EQ((*again)[7], 0x40 | 22);
  // Hour 0 has no counterpart of the same number on 12 hours; it must become 12 with PM off.
  ASSERT_TRUE(model.clock().Set({2024, 9, 17, 0, 5, true, false, 0}));
  model.AnswerTo(Bytes{0xC0, 0x15});
  EXPECT_EQ(model.clock().values(), (ClockValues{2024, 9, 17, 12, 5, false, false, 0})) << "12:05 AM";
}

}  // namespace
}  // namespace sim::mcu
