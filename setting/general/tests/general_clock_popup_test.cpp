// The date and time popups of the general screen's tab 1: the opening steps, the ClockCommand an
// arrow writes with its field stepped (month ends, leap years, the year's ends, 12 and 24 hours),
// and the wheels: dragged in steps of 40 pixels, settling when lifted, then one ClockCommand.
#include "setting/button_rects.h"
#include "setting/general/clock_command.h"
#include "setting/general/general_items.h"
#include "setting/general/general_screen.h"
#include "setting/general/general_tab1_state.h"
#include "setting/tests/general_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

// Plays both sides of the popups: SetClock puts the microcontroller's reported time into Status(),
// Open and PaintUntilOpen bring a popup to state 2, and the position helpers aim the pen at its
// wheels and arrows. The commands written are then compared with the bytes Clock() builds.
class SettingClockPopupTest : public GeneralScreenTest {
 protected:
  static void SetClock(int year, int month, int day, std::uint8_t hourByte, int minute) {
    Status().YearHigh = static_cast<std::uint8_t>(year >> 8);
    Status().YearLow = static_cast<std::uint8_t>(year & 0xFF);
    Status().Month = static_cast<std::uint8_t>(month);
    Status().Day = static_cast<std::uint8_t>(day);
    // In the cases below, 0x40 marks the 24-hour form, 0x20 marks PM, and the low bits hold the
    // hour: 0x57 is 23 in the 24-hour form, 0x2C is 12 PM and 0x0B is 11 AM.
    Status().HourByte = hourByte;
    Status().Minute = static_cast<std::uint8_t>(minute);
  }
  // Enters the general screen and opens popup 6 or 7 with the list at `firstRow`.
  void Open(std::uint8_t popup, std::uint32_t firstRow) {
    // Forgetting the last drawn screen makes every case of a loop enter the general screen anew.
    Screens().LastDrawnScreen = SCREEN_NONE;
    Show(SCREEN_GENERAL);
    DrawGeneralScreen();
    DrawGeneralScreen();
    General().FirstRow = firstRow;
    // The popup's number is also its row number on tab 1, so this is the command a tap on that row
    // sends.
    SendGeneralItemCommand(1, popup);
    // Drops what the opening wrote, so that later checks see only the commands of the touch under
    // test.
    NewCommands();
  }
  static void PaintUntilOpen() {
    // The limit keeps a popup that never opens from hanging the test. The opening with the row
    // already in the middle takes seven paints.
    for (int i = 0; i < 20 && General().PopupState != 2; ++i) DrawGeneralScreen();
    ASSERT_EQ(General().PopupState, 2u);
  }
  // Left edge from which WheelX counts. Both popups span 228 pixels, as three wheels of 76 or two
  // of 114, and the offsets 38 and 57 are the middles of the first wheel.
  static int Px() { return Skin().GeneralSection.Icon[3].x; }
  static int RowMiddle(std::size_t rect) {
    const HitRect& r = ButtonRects().GeneralRects[rect];
    return (r.top + r.bottom) / 2;
  }
  // x of wheel k (0..) of the open popup.
  static int WheelX(int k) { return General().PopupNumber == 6 ? Px() + 38 + 76 * k : Px() + 57 + 114 * k; }
  // Entries 15, 16 and 17 lie among the popup rows 14 to 18 that the pen-down code tests, so these
  // touches do not close the popup.
  static int UpY() { return RowMiddle(15); }
  static int WheelY() { return RowMiddle(16); }
  static int DownY() { return RowMiddle(17); }
  // The hour is sent plain, with the 24-hour form and PM as bytes of their own, unlike the single
  // reported hour byte. 9 March 2026, 9:41 in the 24-hour form is C1 07 EA 03 09 09 29 01 00.
  static Bytes Clock(int year, int month, int day, int hour, int minute, int h24, int pm) {
    return {0xC1, static_cast<std::uint8_t>(year >> 8), static_cast<std::uint8_t>(year & 0xFF), static_cast<std::uint8_t>(month),
            static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute),
            static_cast<std::uint8_t>(h24), static_cast<std::uint8_t>(pm)};
  }
  // Paints until the wheel has written its clock (or gives up).
  std::vector<Bytes> PaintUntilWritten() {
    std::vector<Bytes> written;
    // Stops at the first paint that writes something. If none does, the empty result fails the
    // caller's comparison.
    for (int i = 0; i < 20 && written.empty(); ++i) {
      DrawGeneralScreen();
      written = NewCommands();
    }
    return written;
  }
};

TEST_F(SettingClockPopupTest, OpeningMovesTheListToTheMiddleThenGrowsTheBox) {
  SetClock(2026, 3, 9, 0x49, 40);
  // With five visible positions, first row 4 puts row 6 in the middle, so the list has no way to
  // go and the box grows from the first paint.
  Open(6, 4);
  std::vector<std::int32_t> steps;
  std::vector<std::uint32_t> states;
  for (int i = 0; i < 7; ++i) {
    DrawGeneralScreen();
    steps.push_back(Tab1().PopupStep);
    states.push_back(General().PopupState);
  }
  EXPECT_EQ(steps, (std::vector<std::int32_t>{0, 35, 55, 65, 75, 80, 80}));
  // The step reaches 80 on the sixth paint, but the state turns to 2 only on the seventh, so a
  // full-size box is not yet an open popup.
  EXPECT_EQ(states, (std::vector<std::uint32_t>{1, 1, 1, 1, 1, 1, 2}));
  EXPECT_EQ(MadeTextures()[11], u"2026");
  EXPECT_EQ(MadeTextures()[12], u"03");
  EXPECT_EQ(MadeTextures()[13], u"09");

  // The first list row lies outside the popup's rows, so the pen-down closes the popup.
  Tap(300, RowY(0));  // closes it
  DrawGeneralScreen();
  DrawGeneralScreen();
  // With first row 3, row 7 stands at the last position, two rows below the middle. The list
  // travels first, and the step is back at 0 on the fifth paint, where the box begins.
  Open(7, 3);
  steps.clear();
  for (int i = 0; i < 5; ++i) {
    DrawGeneralScreen();
    steps.push_back(Tab1().PopupStep);
  }
  EXPECT_EQ(steps, (std::vector<std::int32_t>{60, 100, 128, 146, 0}));
  EXPECT_EQ(General().PopupState, 1u);
  EXPECT_EQ(General().FirstRow, 3u) << "the list keeps its place";
}

// An arrow changes its own field without carrying: 30 April up gives 1 April, and 1 March down
// gives 31 March. Only the half of the day follows the hour, flipping between 11 and 12: 11 AM up
// gives 12 PM, while 12 PM up gives 1 PM. The year stops at 0 going down, though 9999 up gives 0.
TEST_F(SettingClockPopupTest, ArrowsWriteTheReportedClockWithOneFieldStepped) {
  struct Case {
    const char* what;
    int year, month, day;
    std::uint8_t hourByte;
    int minute;
    std::uint8_t popup;
    int wheel;  // 0.. from the left
    bool up;
    Bytes expected;
  } cases[] = {
      {"day up on 30 April", 2026, 4, 30, 0x49, 40, 6, 2, true, Clock(2026, 4, 1, 9, 40, 1, 0)},
      {"day up on 28 February 2023", 2023, 2, 28, 0x49, 40, 6, 2, true, Clock(2023, 2, 1, 9, 40, 1, 0)},
      {"day up on 28 February 2024", 2024, 2, 28, 0x49, 40, 6, 2, true, Clock(2024, 2, 29, 9, 40, 1, 0)},
      {"day up on 28 February 2100", 2100, 2, 28, 0x49, 40, 6, 2, true, Clock(2100, 2, 29, 9, 40, 1, 0)},
      {"day down on 1 March 2023", 2023, 3, 1, 0x29, 40, 6, 2, false, Clock(2023, 3, 31, 9, 40, 0, 1)},
      {"month up on December", 2026, 12, 9, 0x49, 40, 6, 1, true, Clock(2026, 1, 9, 9, 40, 1, 0)},
      {"month down on January", 2026, 1, 9, 0x49, 40, 6, 1, false, Clock(2026, 12, 9, 9, 40, 1, 0)},
      {"year up at 9999", 9999, 5, 9, 0x49, 40, 6, 0, true, Clock(0, 5, 9, 9, 40, 1, 0)},
      {"year down at 0", 0, 5, 9, 0x49, 40, 6, 0, false, Clock(0, 5, 9, 9, 40, 1, 0)},
      {"12 h: 11 up", 2026, 3, 9, 0x0B, 40, 7, 0, true, Clock(2026, 3, 9, 12, 40, 0, 1)},
      {"12 h: 12 up", 2026, 3, 9, 0x2C, 40, 7, 0, true, Clock(2026, 3, 9, 1, 40, 0, 1)},
      {"12 h: 12 down", 2026, 3, 9, 0x2C, 40, 7, 0, false, Clock(2026, 3, 9, 11, 40, 0, 0)},
      {"12 h: 1 down", 2026, 3, 9, 0x01, 40, 7, 0, false, Clock(2026, 3, 9, 12, 40, 0, 0)},
      {"24 h: 23 up", 2026, 3, 9, 0x57, 40, 7, 0, true, Clock(2026, 3, 9, 0, 40, 1, 0)},
      {"24 h: 0 down", 2026, 3, 9, 0x40, 40, 7, 0, false, Clock(2026, 3, 9, 23, 40, 1, 0)},
      {"minute 59 up", 2026, 3, 9, 0x49, 59, 7, 1, true, Clock(2026, 3, 9, 9, 0, 1, 0)},
      {"minute 0 down", 2026, 3, 9, 0x29, 0, 7, 1, false, Clock(2026, 3, 9, 9, 59, 0, 1)},
      {"minute 40 up", 2026, 3, 9, 0x49, 40, 7, 1, true, Clock(2026, 3, 9, 9, 41, 1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetClock(c.year, c.month, c.day, c.hourByte, c.minute);
    // First row 4 for row 6 and 5 for row 7 put the row in the middle, so no case starts with the
    // list travelling.
    Open(c.popup, c.popup == 6 ? 4 : 5);
    PaintUntilOpen();
    const int y = c.up ? UpY() : DownY();
    Down(WheelX(c.wheel), y);
    DrawGeneralScreen();  // the pressed arrow
    // Popup 6 has ids 80 to 82 for its up arrows and 83 to 85 for down. Popup 7 has 86 and 87,
    // then 88 and 89. The minute's down arrow is 86 + 2 + 1 = 89.
    EXPECT_EQ(Touch().HighlightId, (c.popup == 6 ? 80u : 86u) + (c.up ? 0u : (c.popup == 6 ? 3u : 2u)) + static_cast<std::uint32_t>(c.wheel));
    Up(WheelX(c.wheel), y);
    // The arrow's command is there as soon as the pen lifts, with no paint between. Comparing the
    // whole list also proves that it is written once.
    EXPECT_EQ(NewCommands(), std::vector<Bytes>{c.expected});
    Tap(300, RowY(0));  // close
    DrawGeneralScreen();
    DrawGeneralScreen();
    // Discards the closing touch's 0xFF, which would otherwise show up in the next case.
    NewCommands();
  }
}

// The rest beyond a whole step decides where the wheel settles: 20 pixels, exactly half, falls
// back to day 8, and 21 goes on to day 7.
TEST_F(SettingClockPopupTest, TheDayWheelStepsBy40PixelsAndSettlesBackOrOn) {
  const struct {
    int further;  // pixels past the first step when the pen is lifted
    int day;
  } cases[] = {{20, 8}, {21, 7}, {0, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.further);
    SetClock(2026, 3, 9, 0x49, 40);
    Open(6, 4);
    PaintUntilOpen();
    const int x = WheelX(2), y = WheelY();
    Down(x, y);
    DrawGeneralScreen();
    Move(x, y + 40);
    DrawGeneralScreen();
    EXPECT_EQ(Tab1().EditDayOrMinute, 8) << "moving down shows the previous day";
    // Slot 13 holds the day in the middle, 15 the day before it and 16 the day after, all renewed
    // by the step.
    EXPECT_EQ(MadeTextures()[13], u"08");
    EXPECT_EQ(MadeTextures()[15], u"07");
    EXPECT_EQ(MadeTextures()[16], u"09");
    Move(x, y + 40 + c.further);
    DrawGeneralScreen();
    // The command expected below carries minute 41, so the fields this popup does not show come
    // from the latest report and not from the time of opening.
    SetClock(2026, 3, 9, 0x49, 41);  // a new minute meanwhile: the wheel keeps its values
    DrawGeneralScreen();
    EXPECT_EQ(Tab1().EditDayOrMinute, 8);
    Up(x, y + 40 + c.further);
    EXPECT_EQ(PaintUntilWritten(), std::vector<Bytes>{Clock(2026, 3, c.day, 9, 41, 1, 0)});
    EXPECT_EQ(Tab1().WheelDrag, 0u);
    DrawGeneralScreen();
    // Status() still says day 9, and with the drag over the next paint takes the value from there
    // again.
    EXPECT_EQ(Tab1().EditDayOrMinute, 9) << "back to the reported day until the microcontroller takes it";
    Tap(300, RowY(0));
    DrawGeneralScreen();
    DrawGeneralScreen();
    NewCommands();
  }
}

// A positive dy moves the pen down and brings the previous value, a negative one the next. Unlike
// the year's down arrow, which stays at 0, the year wheel goes round from 0 to 9999.
TEST_F(SettingClockPopupTest, WheelWrapsTapsAndTheHalfOfTheDay) {
  const struct {
    const char* what;
    std::uint8_t popup, hourByte;
    int year, minute, wheel, dy;
    Bytes expected;
  } cases[] = {
      {"a tap writes the values shown", 7, 0x49, 2026, 40, 1, 0, Clock(2026, 3, 9, 9, 40, 1, 0)},
      {"the year wheel turns 0 down into 9999", 6, 0x49, 0, 40, 0, 40, Clock(9999, 3, 9, 9, 40, 1, 0)},
      {"minute 59 up wraps to 0", 7, 0x49, 2026, 59, 1, -40, Clock(2026, 3, 9, 9, 0, 1, 0)},
      {"hour 11 up gives 12 PM", 7, 0x0B, 2026, 40, 0, -40, Clock(2026, 3, 9, 12, 40, 0, 1)},
      {"hour 12 up gives 1, same half", 7, 0x2C, 2026, 40, 0, -40, Clock(2026, 3, 9, 1, 40, 0, 1)},
      {"hour 12 PM down gives 11 AM", 7, 0x2C, 2026, 40, 0, 40, Clock(2026, 3, 9, 11, 40, 0, 0)},
      {"24 h: 23 up gives 0", 7, 0x57, 2026, 40, 0, -40, Clock(2026, 3, 9, 0, 40, 1, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetClock(c.year, 3, 9, c.hourByte, c.minute);
    Open(c.popup, c.popup == 6 ? 4 : 5);
    PaintUntilOpen();
    const int x = WheelX(c.wheel), y = WheelY();
    Down(x, y);
    DrawGeneralScreen();
    // Without a move this is a plain tap on the wheel, which still writes the clock, with nothing
    // changed.
    if (c.dy != 0) {
      Move(x, y + c.dy);
      DrawGeneralScreen();
    }
    Up(x, y + c.dy);
    // The wheel writes from a paint after it has settled, not from the pen-up, so the test has to
    // go on painting.
    EXPECT_EQ(PaintUntilWritten(), std::vector<Bytes>{c.expected});
    Tap(300, RowY(0));
    DrawGeneralScreen();
    DrawGeneralScreen();
    NewCommands();
  }
}

TEST(ClockRules, NeighboursAndMonthLengths) {
  // The day's neighbours go round at 31 whatever the month. Month ends need MonthLength as well,
  // as the arrow case for 30 April shows.
  EXPECT_EQ(ValueBefore(WHEEL_DAY, 1), 31);
  EXPECT_EQ(ValueAfter(WHEEL_DAY, 31), 1);
  EXPECT_EQ(ValueBefore(WHEEL_MONTH, 1), 12);
  // The 12-hour wheel runs from 1 to 12 and has no 0, while the 24-hour wheel runs from 0 to 23.
  EXPECT_EQ(ValueBefore(WHEEL_HOUR_12, 1), 12);
  EXPECT_EQ(ValueAfter(WHEEL_HOUR_24, 23), 0);
  EXPECT_EQ(ValueBefore(WHEEL_YEAR, 0), 9999);
  EXPECT_EQ(ValueAfter(WHEEL_MINUTE, 59), 0);
  // The low byte of the year is enough for the four-year rule, because 256 is a multiple of 4:
  // 2100 & 0xFF is 52, which divides by 4.
  EXPECT_EQ(MonthLength(2, 2100 & 0xFF), 29) << "no century rule";
  // A month past 12 still gets a length: 28 in this common year.
  EXPECT_EQ(MonthLength(13, 2023 & 0xFF), 28);
  EXPECT_EQ(MonthLength(9, 0), 30);
}

}  // namespace
}  // namespace setting_testing
