// The main menu's renderer: clocks, date, dock, panel slide and open panel, labels by IconIndex,
// the playing source's mark and the alert, checked on the unit screen at known pixels.
#include <chrono>

#include "platform/pixbase/screen.h"

#include "setting/main_menu/main_menu_alert.h"
#include "setting/main_menu/main_menu_clock.h"
#include "setting/main_menu/main_menu_icons.h"
#include "setting/main_menu/main_menu_panel.h"
#include "setting/main_menu/tests/main_menu_render_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

// The order file holds eleven icons, the count for the FeatureByte 0x01 set by the base SetUp, so
// a test that wants the order rebuilt has to change that byte.
class MainMenuRenderer : public MainMenuRenderTest {
 protected:
  void SetUp() override {
    MainMenuRenderTest::SetUp();
    WriteHomeIdFile(Counting(11));
    LoadHomeIdFile();
  }
  // The status keeps the year in two bytes: 2014 is 0x07DE, so YearHigh gets 0x07 and YearLow
  // 0xDE. Month and day are not checked, which lets a test pass month 13.
  static void SetDate(int year, int month, int day) {
    Status().YearHigh = static_cast<std::uint8_t>(year >> 8);
    Status().YearLow = static_cast<std::uint8_t>(year & 0xFF);
    Status().Month = static_cast<std::uint8_t>(month);
    Status().Day = static_cast<std::uint8_t>(day);
  }
  static std::uint16_t DockSlotPixel(std::size_t position) {
    const SkinIcon& slot = Skin().HomeSection.Button1[position];
    return ScreenPixel(slot.x + 30, slot.y + 30);
  }
};

// The expected hour angles fit 30 degrees an hour plus half a degree a minute, less 360: 3:40
// gives 90 + 20 - 360 = -250. The minute hand also moves with the seconds: 40 * 6 + 30 / 10 = 243.
TEST(MainMenuClock, TheHandsTurnByTheTime) {
  const HandAngles at3_40_30 = ClockHandAngles(0x03, 40, 30);
  EXPECT_EQ(at3_40_30.hour, -250);
  EXPECT_EQ(at3_40_30.minute, 243);
  EXPECT_EQ(at3_40_30.second, 180);
  EXPECT_EQ(ClockHandAngles(0x09, 5, 0).hour, -88);
  EXPECT_EQ(ClockHandAngles(0x40 | 15, 0, 0).hour, 90) << "the display bits are not the hour";
}

// In the hour byte 0x20 marks PM and 0x40 the 24-hour display; the low five bits are the hour, so
// 0x25 is hour 5.
TEST(MainMenuClock, TheDigitalClockShowsTheHourAndMinuteDigits) {
  struct Case {
    std::uint8_t hourByte, minute;
    int hourTens, hourUnits, minuteTens, minuteUnits;
  } cases[] = {
      {0x09, 5, 0, 9, 0, 5},         // 09:05 AM
      {0x25, 30, 0, 5, 3, 0},        // 05:30 PM
      {0x40 | 23, 59, 2, 3, 5, 9},   // 23:59, 24-hour display
      {0x1F, 99, -1, 1, 9, 9},       // hour 31: no tens digit; minute 99 still digit images 0..9
      {0x00, 200, 0, 0, -1, 0},      // minute 200: the tens would be 20, which has no image
  };
  for (const Case& c : cases) {
    const ClockDigits d = DigitalClockDigits(c.hourByte, c.minute);
    EXPECT_EQ(d.hourTens, c.hourTens) << int(c.hourByte);
    EXPECT_EQ(d.hourUnits, c.hourUnits) << int(c.hourByte);
    EXPECT_EQ(d.minuteTens, c.minuteTens) << int(c.minute);
    EXPECT_EQ(d.minuteUnits, c.minuteUnits) << int(c.minute);
  }
}

TEST(MainMenuClock, TheWeekdayFollowsTheCalendarThroughThisCentury) {
  EXPECT_EQ(Weekday(2014, 12, 16), 2);
  EXPECT_EQ(Weekday(2012, 2, 29), 3);
  EXPECT_EQ(Weekday(2014, 8, 31), 0);
  // 1 March 2100 is a Monday in the Gregorian calendar, which has no 29 February that year.
  // Counting that day gives 2, which is why the comparison below ends with 2099.
  EXPECT_EQ(Weekday(2100, 3, 1), 2) << "no century rule";
  using namespace std::chrono;
  // Compares all 36525 days of 2000 to 2099 with the standard library. The ASSERT stops at the
  // first wrong day, where an EXPECT could report thousands.
  for (sys_days day = sys_days{2000y / January / 1}; day <= sys_days{2099y / December / 31}; day += days{1}) {
    const year_month_day ymd{day};
    const int expected = static_cast<int>(weekday{day}.c_encoding());
    ASSERT_EQ(Weekday(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))), expected)
        << int(ymd.year()) << "-" << unsigned(ymd.month()) << "-" << unsigned(ymd.day());
  }
  // A month byte can hold values no calendar has; the result must still lie in 0..6, because the
  // weekday picks a text entry.
  for (int month : {0, 13, 255}) {
    const int w = Weekday(2024, month, 1);
    EXPECT_TRUE(w >= 0 && w <= 6) << month;
  }
}

TEST(MainMenuClock, LongerDatesMoveLeft) {
  EXPECT_EQ(DateTextLeft(470, 13, 22), 490);
  EXPECT_EQ(DateTextLeft(470, 18, 20), 450);
}

// The order, the file and OrderWriteDue are read after the paint, when the due write must be done
// and its word back at 0.
TEST_F(MainMenuRenderer, APaintWritesTheOrderItsCheckChangedOnceItsFramesAreShown) {
  Status().FeatureByte = 0x05;  // 12 icons: the order of 11 is rebuilt
  const std::uint32_t before = pixbase::ScreenFrameNumber();
  Paint();
  EXPECT_GT(pixbase::ScreenFrameNumber(), before);
  EXPECT_EQ(Order(), Counting(12));
  EXPECT_EQ(HomeIdFile(), Counting(12));
  EXPECT_EQ(MainMenu().OrderWriteDue, 0u);
}

TEST_F(MainMenuRenderer, TheDateTextFollowsTheLanguagesOrder) {
  SetDate(2014, 12, 16);
  // The weekday entry carries its own separator; the date puts the day right after it.
  EXPECT_EQ(DateText(), EntryText(104) + u"16 December");
  EXPECT_EQ(EntryText(104), u"Tuesday,\u00a0");
  Screens().ConfigCopy.LanguageIndex = 3;
  LoadLanguageText(3, TextTable());
  EXPECT_EQ(DateText(), EntryText(120) + u"16" + EntryText(104));
  Screens().ConfigCopy.LanguageIndex = 0;
  LoadLanguageText(0, TextTable());
  SetDate(2014, 13, 1);
  EXPECT_EQ(DateText().find(u"December"), std::u16string::npos);
  // The day is padded to two digits and keeps the space that would stand before the month. A text
  // under three characters would make substr throw.
  EXPECT_EQ(DateText().substr(DateText().size() - 3), u"01 ") << "weekday and day, no month name";
}

TEST_F(MainMenuRenderer, TheFirstPaintMakesTheDateAndLabelTexturesAndTheDateOnlyAgainWhenItChanges) {
  SetDate(2014, 12, 16);
  Paint();
  EXPECT_EQ(TexturesBySlot()[0], EntryText(104) + u"16 December");
  EXPECT_EQ(MainMenu().DateTextLength, static_cast<int>(EntryText(104).size()) + 11) << "the weekday, \"16 \", \"December\"";
  for (int slot = 1; slot <= LABEL_SLOTS; ++slot) EXPECT_TRUE(TexturesBySlot().count(slot)) << slot;
  // The record is cleared between paints, so what it holds afterwards was made by the later paint
  // alone.
  TexturesBySlot().clear();
  Paint();
  EXPECT_TRUE(TexturesBySlot().empty()) << "nothing new while the date stays";
  SetDate(2014, 12, 17);
  Paint();
  // The size is checked before slot 0 is looked up, since operator[] adds an empty entry for a
  // missing slot and would change the count.
  EXPECT_EQ(TexturesBySlot().size(), 1u);
  EXPECT_EQ(TexturesBySlot()[0], EntryText(105) + u"17 December");
}

// Each digit image has its own colour, DIGIT_COLOUR plus the digit, so one pixel tells which image
// was drawn. The units image starts 75 pixels right of the tens.
TEST_F(MainMenuRenderer, TheDigitalClockShowsItsImagesAndTheMark) {
  const SkinFlash& hours = Skin().HomeSection.Flash[1];
  const SkinFlash& minutes = Skin().HomeSection.Flash[2];
  const SkinFlag& mark = Skin().HomeSection.Flag[0];
  struct Case {
    std::uint8_t hourByte, minute;
    std::uint16_t digits[4];
    std::uint16_t mark;
  } cases[] = {
      {0x09, 5, {0, 9, 0, 5}, AM_COLOUR},
      {0x25, 47, {0, 5, 4, 7}, PM_COLOUR},
      {0x40 | 18, 36, {1, 8, 3, 6}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.hourByte));
    Status().HourByte = c.hourByte;
    Status().Minute = c.minute;
    Paint();
    EXPECT_EQ(ScreenPixel(hours.x + 10, hours.y + 10), DIGIT_COLOUR + c.digits[0]);
    EXPECT_EQ(ScreenPixel(hours.x + 75 + 10, hours.y + 10), DIGIT_COLOUR + c.digits[1]);
    EXPECT_EQ(ScreenPixel(minutes.x + 10, minutes.y + 10), DIGIT_COLOUR + c.digits[2]);
    EXPECT_EQ(ScreenPixel(minutes.x + 75 + 10, minutes.y + 10), DIGIT_COLOUR + c.digits[3]);
    EXPECT_EQ(ScreenPixel(mark.x + 2, mark.y + 15), c.mark) << "left of the minute's units digit";
  }
}

// The three hands point in different directions, so none can cover the pixel sampled for another.
// Hour 6 gives 180 - 360 = -180 degrees, straight down.
TEST_F(MainMenuRenderer, TheHandsAreTurnedAboutTheClockCentre) {
  const SkinFlash& centre = Skin().HomeSection.Flash[3];
  Status().HourByte = 0x40 | 6;  // the hour hand points down
  Status().Minute = 0;           // the minute hand up
  Status().Second = 15;          // the second hand right
  Paint();
  EXPECT_EQ(ScreenPixel(centre.x, centre.y + 50), HOUR_HAND_COLOUR);
  EXPECT_EQ(ScreenPixel(centre.x, centre.y - 80), MINUTE_HAND_COLOUR);
  EXPECT_EQ(ScreenPixel(centre.x + 90, centre.y), SECOND_HAND_COLOUR);
  EXPECT_EQ(ScreenPixel(centre.x - 80, centre.y), 0) << "nothing at 9";
}

// The panel slides by shrinking steps, not by a fixed distance: from 369 to 68, 8 and 0, and back
// from 0 to 299, 360 and 369.
TEST_F(MainMenuRenderer, ThePanelOpensAndClosesInThreePaintsEach) {
  const auto panelTop = [] { return MainMenu().PanelY.load(); };
  Paint();
  EXPECT_EQ(ScreenPixel(5, 372), DOCK_COLOUR) << "the dock bar";
  EXPECT_EQ(ScreenPixel(790, 300), 0) << "no panel";
  Screens().HomePanelState = PANEL_OPENING;
  std::vector<int> opening;
  for (int paint = 0; paint < 3; ++paint) {
    Paint();
    opening.push_back(panelTop());
    if (paint == 0) {
      EXPECT_EQ(ScreenPixel(790, 68 + 2), PANEL_COLOUR) << "the panel at 68";
      EXPECT_EQ(ScreenPixel(790, 66), 0);
      // Position 0 of the open panel is at (16, 20); with the panel at 68 its icon is drawn at
      // (16, 88), and the sample lies 5 right and 20 down from there.
      EXPECT_EQ(ScreenPixel(16 + 5, 20 + 68 + 20), ICON_COLOUR + 1) << "position 0 slides with it";
    }
  }
  EXPECT_EQ(opening, (std::vector<int>{68, 8, 0}));
  EXPECT_EQ(Screens().HomePanelState, PANEL_OPEN);
  EXPECT_EQ(Screens().RedrawFlag, 1u);

  Paint();  // the open panel from its saved layer
  EXPECT_EQ(ScreenPixel(790, 2), PANEL_COLOUR);
  for (std::size_t p = 0; p < 11; ++p) {
    // Button1 is indexed by button id less one: 0..5 are the dock, 7..24 the panel's positions
    // 0..17 and 25 the close button, whose id is 26.
    const SkinIcon& slot = Skin().HomeSection.Button1[7 + p];
    EXPECT_EQ(ScreenPixel(slot.x + 5, slot.y + 20), ICON_COLOUR + p + 1) << p;
  }
  const SkinIcon& close = Skin().HomeSection.Button1[25];
  EXPECT_EQ(ScreenPixel(close.x + 5, close.y + 5), CLOSE_COLOUR);

  Screens().HomePanelState = PANEL_CLOSING;
  std::vector<int> closing;
  for (int paint = 0; paint < 3; ++paint) {
    Paint();
    closing.push_back(panelTop());
  }
  EXPECT_EQ(closing, (std::vector<int>{299, 360, 369}));
  EXPECT_EQ(Screens().HomePanelState, PANEL_DOCK);
  EXPECT_EQ(NextOpeningY(369), 68);
  EXPECT_EQ(NextClosingY(0), 299);
}

// FeatureByte bit 0 separates the A rows from the B rows. Without it, types 6 and 10 take the look
// of the next type up, while 11 and 12 lie above the count of 10 for byte 0x00 and get images 13
// and 14.
TEST_F(MainMenuRenderer, IconsAndLabelsFollowTheirIconIndex) {
  struct Case {
    const char* what;
    std::uint8_t feature;
    std::uint8_t type;
    int image;  // Home_icon_n, 0 for the phone image
    int slot;
    std::uint8_t flags11 = 0;
    std::uint32_t flags = 0;
  } cases[] = {
      {"A type 1", 0x01, 1, 1, 1},
      {"A type 6", 0x01, 6, 6, 6},
      {"A type 11", 0x05, 11, 11, 11},
      {"B type 5", 0x00, 5, 5, 5},
      {"B type 6 is A's type 7", 0x00, 6, 7, 7},
      {"B type 10", 0x00, 10, 11, 11},
      {"B type 11 above the count", 0x00, 11, 13, 13},
      {"B type 12 above the count", 0x00, 12, 14, 14},
      {"B+4 type 11", 0x04, 11, 12, 12},
      {"A type 4 with Flags11 bit 0", 0x01, 4, 14, 14, 0x01},
      {"A type 11 with every phone link", 0x05, 11, 0, 11, 0, 0x1000 | 0x4000 | 0x8000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Status().FeatureByte = c.feature;
    Status().Flags11 = c.flags11;
    Screens().ConfigCopy.FlagWord = c.flags;
    const IconLook look = IconLookOf(c.type);
    EXPECT_EQ(look.labelSlot, c.slot);
    const std::string name = c.image ? "Home_icon_" + std::to_string(c.image) : "Home_phone_linked";
    // Both sides become strings so that the characters are compared, not the pointers.
    EXPECT_EQ(std::u16string(look.image), std::u16string(name.begin(), name.end()));
    // The same look in the dock (no label) and the panel (with its label).
    SetOrder({c.type});
    // With the two bytes equal the paint leaves the order alone; a check would rebuild the single
    // icon set above into a full order.
    Screens().LastFeatureByte = c.feature;  // no order check
    // The static layer saved for the case before still holds that case's icon, so it is dropped to
    // have this one drawn.
    Screens().StaticLayerSaved = 0;
    Paint();
    const std::uint16_t colour = c.image ? static_cast<std::uint16_t>(ICON_COLOUR + c.image) : PHONE_COLOUR;
    EXPECT_EQ(DockSlotPixel(0), colour);
  }
  EXPECT_EQ(IconLookOf(0).image, nullptr);
}

TEST_F(MainMenuRenderer, LabelSlotsHoldTheTextsOfTheirRecords) {
  Paint();
  const HomeSectionRecords& home = Skin().HomeSection;
  for (int slot = 1; slot <= LABEL_SLOTS; ++slot) {
    const std::u16string id(FieldText(home.Text[LABEL_TEXT_OF_SLOT[slot]].TextId));
    std::u16string text;
    for (const TextEntry& entry : TextTable()) {
      if (FieldText(entry.TextId) == id) text = TextToDraw(entry, nullptr);
    }
    EXPECT_EQ(TexturesBySlot()[slot], text) << slot;
  }
  EXPECT_EQ(TexturesBySlot()[11], TexturesBySlot()[13]) << "both from TEXT 16";
}

// Position p holds type p + 1. With FeatureByte 0x01 the sources 3 and 6 both mark position 3, so
// the source number is not simply a position.
TEST_F(MainMenuRenderer, TheMarkShowsThePlayingSourceUntilASourceIsTapped) {
  struct Case {
    std::uint8_t feature, active;
    int markedPosition;  // -1: none
  } cases[] = {
      {0x01, 0, 0}, {0x01, 3, 3}, {0x01, 6, 3}, {0x01, 4, -1} /* type 7 is not in the dock */, {0x00, 7, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.active));
    Status().FeatureByte = c.feature;
    Screens().LastFeatureByte = c.feature;
    Status().ActiveSource = c.active;
    SetOrder(Counting(11));
    Screens().StaticLayerSaved = 0;
    Paint();
    for (std::size_t p = 0; p < DOCK_POSITIONS; ++p) {
      const SkinIcon& slot = Skin().HomeSection.Button1[p];
      // The mark (100 x 8) lies at the slot's top edge, where the icon's image is clear.
      const std::uint16_t at = ScreenPixel(slot.x + 50, slot.y + 2);
      // Compares two truth values: the marked slot must have the mark and the others must not, and
      // -1 asks for six clear slots.
      EXPECT_EQ(at == MARK_COLOUR, int(p) == c.markedPosition) << p;
    }
  }
  Status().ActiveSource = 0;
  // Source 0 marked position 0 in the first case; after a tap the mark must be gone although the
  // active source is still 0.
  MainMenu().SourceTapped = 1;
  Paint();
  EXPECT_NE(ScreenPixel(Skin().HomeSection.Button1[0].x + 50, Skin().HomeSection.Button1[0].y + 2), MARK_COLOUR);
}

TEST_F(MainMenuRenderer, TheAlertBubbleRisesStaysAndSinks) {
  OpenMcuLink();
  Paint();
  Status().Flags26 = 0x02;
  Tap(3);  // type 3 at dock position 2
  ASSERT_EQ(MainMenu().AlertId, 3u);
  std::vector<int> lifts;
  for (int paint = 0; paint < 7; ++paint) {
    Later(20);
    Paint();
    lifts.push_back(MainMenu().AlertLift);
  }
  EXPECT_EQ(lifts, (std::vector<int>{0, 25, 40, 45, 50, 50, 50}));
  const SkinIcon& slot = Skin().HomeSection.Button1[2];
  EXPECT_EQ(ScreenPixel(slot.x + 20, slot.y - 50 + 2), BUBBLE_COLOUR) << "above the icon";
  // Seven paints took 140 ms, so 2860 more make exactly 3000 since the tap; the bubble begins to
  // sink at the next paint after that.
  Later(3000 - 7 * 20);
  Paint();
  EXPECT_EQ(MainMenu().AlertLift, 50) << "a paint at exactly 3000 ms draws no bubble";
  lifts.clear();
  // The limit of ten paints turns an alert that never ends into a failed comparison instead of an
  // endless loop.
  while (MainMenu().AlertId != 0 && lifts.size() < 10) {
    Later(20);
    Paint();
    lifts.push_back(MainMenu().AlertLift);
  }
  EXPECT_EQ(lifts, (std::vector<int>{45, 35, 25, 0}));
  EXPECT_EQ(MainMenu().AlertId, 0u);
}

// With the three link flags set, the tap on type 6 sends 08 FF and leads to the popup. The first
// paint after the tap is checked for the AlertPopup word, the second for the box and its text
// slots.
TEST_F(MainMenuRenderer, TheLinkedPhoneSourceShowsThePopup) {
  OpenMcuLink();
  SetOrder({6, 1, 2});
  Screens().LastFeatureByte = 0x01;
  Screens().ConfigCopy.FlagWord = 0x1000 | 0x4000 | 0x8000;
  Paint();
  Tap(1);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
  Later(20);
  Paint();
  EXPECT_EQ(MainMenu().AlertPopup, 1u);
  Later(20);
  Paint();
  const SkinFlash& box = Skin().GeneralSection.Flash[2];
  EXPECT_EQ(ScreenPixel(box.x + 10, box.y + 100), POPUP_COLOUR);
  EXPECT_TRUE(TexturesBySlot().count(15) && TexturesBySlot().count(16));
}

}  // namespace
}  // namespace setting_testing

namespace setting_testing {
namespace {

using namespace setting;

class MainMenuLabels : public MainMenuRenderTest {};

// Pixels of a box that neither the panel nor the background explain: a label's glyphs.
int LabelPixels(int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    // A label box starts 18 pixels left of its slot, which for a slot at x 16 is -2; without the
    // clamp the index would run into the row above.
    for (int x = std::max(left, 0); x < right; ++x) {
      std::uint16_t pixel;
      {
        pixbase::ScreenLock lock;
        pixel = pixbase::ScreenPixels()[y * pixbase::kScreenWidth + x];
      }
      count += pixel != PANEL_COLOUR && pixel != 0 ? 1 : 0;
    }
  }
  return count;
}

TEST_F(MainMenuLabels, TheOpenPanelShowsTheLabelOfEachIconFromItsSecondRowOn) {
  // The base fixture's recorder leaves no glyphs to count. The real maker must be back before the
  // first paint, because that paint makes the label textures.
  SetTextTextureMaker(nullptr);  // real text
  Status().FeatureByte = 0x01;
  Screens().LastFeatureByte = 0x01;
  SetOrder({1, 2, 3, 4, 5, 6, 0, 8, 9, 10, 11, 0, 7});  // type 7 at position 12, nothing at 13
  OpenPanel();
  Paint();
  const auto box = [](std::size_t position) {
    const SkinIcon& slot = Skin().HomeSection.Button1[7 + position];
    return std::array<int, 4>{slot.x - 18, slot.y + 94, slot.x - 18 + 150, slot.y + 94 + Skin().HomeSection.Text[3].FontSize + 28};
  };
  const auto [l12, t12, r12, b12] = box(12);
  EXPECT_GT(LabelPixels(l12, t12, r12, b12), 20) << "the label of position 12";
  const auto [l13, t13, r13, b13] = box(13);
  EXPECT_EQ(LabelPixels(l13, t13, r13, b13), 0) << "an empty slot has none";
  // The first row has no labels: the strip between it and the second row stays the panel's.
  const SkinIcon& first = Skin().HomeSection.Button1[7];
  EXPECT_EQ(LabelPixels(first.x, first.y + 96, first.x + 112, Skin().HomeSection.Button1[13].y), 0);
}

}  // namespace
}  // namespace setting_testing

namespace setting_testing {
namespace {

using namespace setting;

class MainMenuAlert : public MainMenuRenderTest {};

// The alert starts at the first paint more than 5000 ms after the tap: 20 + 4980 is still waiting,
// one more millisecond is not. The flag counts again at that moment, so clearing it during the
// wait ends the alert.
TEST_F(MainMenuAlert, TheType4AlertWaitsFiveSecondsAndRunsOnlyWhileItsFlagIsSet) {
  OpenMcuLink();
  for (const bool flagStays : {true, false}) {
    SCOPED_TRACE(flagStays ? "the flag stays" : "the flag goes");
    // Clears what the first round left in the alert; the clock runs on, so times count from each
    // round's tap.
    ResetMainMenuState();
    Screens().LastFeatureByte = 255;
    Status().Flags26 = 0x04;
    SetOrder(Counting(11));
    Screens().StaticLayerSaved = 0;
    Paint();
    Tap(4);  // type 4 at dock position 3
    EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x34, 0x04}})) << "sent all the same";
    ASSERT_EQ(MainMenu().AlertId, 4u);
    Later(20);
    Paint();
    EXPECT_EQ(MainMenu().AlertTick, 0u) << "the wait starts";
    Later(4980);  // 5000 ms after the tap
    Paint();
    EXPECT_EQ(MainMenu().AlertRunning, 0u);
    if (!flagStays) Status().Flags26 = 0;
    Later(1);
    Paint();
    if (flagStays) {
      EXPECT_EQ(MainMenu().AlertRunning, 1u);
      Later(20);
      Paint();
      EXPECT_EQ(MainMenu().AlertLift, 25) << "rising";
    } else {
      EXPECT_EQ(MainMenu().AlertId, 0u) << "the alert ends unseen";
    }
  }
}

TEST_F(MainMenuAlert, OpeningThePanelCancelsTheAlert) {
  OpenMcuLink();
  Status().Flags26 = 0x02;
  Paint();
  Tap(3);
  ASSERT_EQ(MainMenu().AlertId, 3u);
  Tap(ID_OPEN_PANEL);
  Paint();
  EXPECT_EQ(MainMenu().AlertId, 0u);
  EXPECT_EQ(MainMenu().AlertTick, 0u);
}

}  // namespace
}  // namespace setting_testing
