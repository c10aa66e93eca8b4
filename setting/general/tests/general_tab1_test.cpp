// Tab 1 of the general screen: the values its rows show, popups 1 and 3 with their opening steps
// and their commands, the question dialog, the language change with its one repeat, and the touch
// calibration's copy into "\NandStore\desktop.ini".
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "framework/sd_card_scan.h"
#include "platform/fs/registry.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/launcher_channel.h"
#include "platform/pixbase/shared_objects.h"
#include "platform/win/input.h"
#include "platform/win/tests/driver_window.h"
#include "platform/win/touch_calibration.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "setting/general/calibrate_touch.h"
#include "setting/general/card_programs.h"
#include "setting/general/general_items.h"
#include "setting/general/general_screen.h"
#include "setting/general/general_tab1_state.h"
#include "setting/setting_objects.h"
#include "setting/tests/general_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

// Checks tab 1 by tapping its rows, popups and question dialog and painting between the taps,
// since popups open, dialogs finish closing and the language command repeats only as paints come.
// Texts are recognised by their slot in MadeTextures, which tests clear when they need to know
// what the next paint makes. A language choice runs from the popup item through PendingLanguage
// and the question's OK to ConfigCopy, and is handed on as a whole configuration. That OK waits on
// the test's clock, so it is released on a second thread while the test moves the clock. The
// calibration tests instead feed their input from inside the OK tap, which returns only when the
// calibration is over.
class SettingGeneralTab1Test : public GeneralScreenTest {
 protected:
  void SetUp() override {
    GeneralScreenTest::SetUp();
    Objects().SysSaveEvent = SysSave_CreateEvent();
  }
  static bool SaveEventSet() { return kernel::WaitForObject(Objects().SysSaveEvent, 0) == kernel::kWaitObject0; }
  // A fresh entry into the general screen.
  static void Enter(std::uint8_t feature = 0) {
    Status().FeatureByte = feature;
    // Makes the next paint count as an entry even when the general screen was drawn last. Tests
    // enter repeatedly, and the rows' values are made anew on entry.
    Screens().LastDrawnScreen = SCREEN_NONE;
    Show(SCREEN_GENERAL);
    DrawGeneralScreen();
    DrawGeneralScreen();
  }
  // The text of the section's TEXT record in the loaded language.
  static std::u16string RecordText(int record) { return EntryTextOf(Skin().GeneralSection.Text[static_cast<std::size_t>(record)].TextId); }
  static void PaintUntilOpen() {
    // Popup 1 needs 11 paints and popup 3 needs 12 from the first page, so 30 leaves room and
    // still ends the loop if a popup sticks.
    for (int i = 0; i < 30 && General().PopupState != 2; ++i) DrawGeneralScreen();
    ASSERT_EQ(General().PopupState, 2u);
  }
  // The right column's item k and the left column's, and the question's buttons at the sample's
  // FLASH 2 (196, 90).
  static int ItemY(int k) { return 80 + 400 * k / 6 + 33; }
  // The two columns lie 240 pixels apart, the distance at which popup 3's slide ends.
  static constexpr int RIGHT_X = 631, LEFT_X = 391;
  static constexpr int OK_X = 196 + 100, CANCEL_X = 196 + 285, QUESTION_Y = 90 + 250;

  // Position 2 on the first page is row 3. A failed ASSERT in here leaves only this helper, and
  // the calling test goes on.
  void OpenLanguagePopup() {
    Enter();
    Tap(ROW_X, RowY(2));
    ASSERT_EQ(NewCommands(), (std::vector<Bytes>{{0xC0, 0x04}}));
    PaintUntilOpen();
  }
  // Presses OK on the window thread of the test's making while the test's clock runs on.
  void PressOkWithClockRunning() {
    // Set after the tap has returned, so the clock below keeps moving until the whole handler is
    // through.
    std::atomic<bool> done = false;
    std::thread window([&] {
      Tap(OK_X, QUESTION_Y);
      done = true;
    });
    // Each round gives the handler 10 ms of the test's clock for about 1 ms of real time, so its
    // waits end without the test knowing their length.
    while (!done) {
      kernel::AdvanceClock(10);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    window.join();
  }
};

// The values stand in fixed slots: 18 the region, 19 the language, 20 the hour format, 21 the
// date, 22 the time and 34 the indicator. Unknown codes differ in effect: regions 0 and 6 leave
// their slot empty, while languages 7 and 40 show English.
TEST_F(SettingGeneralTab1Test, RowValuesFollowTheRegionTheLanguageAndTheClock) {
  struct RegionCase {
    std::uint8_t region;
    std::u16string expected;  // empty: the slot stays empty
  };
  // The table below reads its expected texts while it is being built, so the language must be
  // loaded before it.
  LoadLanguageText(0, TextTable());
  const RegionCase regions[] = {{1, RecordText(41)}, {2, RecordText(43)}, {3, RecordText(40)}, {4, RecordText(42)},
                                {5, EntryText(179)}, {7, EntryText(204)}, {6, u""},           {0, u""}};
  for (const RegionCase& c : regions) {
    SCOPED_TRACE(int(c.region));
    MadeTextures().clear();
    Status().RegionCode = c.region;
    Enter();
    // A slot that was not made counts as an empty text.
    EXPECT_EQ(MadeTextures().count(18) ? MadeTextures()[18] : u"", c.expected);
  }
  const struct {
    std::uint32_t language;
    std::u16string name;
  } languages[] = {{0, u"English"}, {1, EntryText(97)}, {5, EntryText(137)}, {6, EntryText(173)},
                   {7, u"English"}, {11, EntryText(182)}, {40, u"English"}};
  for (const auto& c : languages) {
    SCOPED_TRACE(c.language);
    Screens().ConfigCopy.LanguageIndex = c.language;
    MadeTextures().clear();
    Enter();
    EXPECT_EQ(MadeTextures()[19], c.name);
  }
  Screens().ConfigCopy.LanguageIndex = 0;
  // In the hour byte 0x40 selects text record 48 instead of 49, 0x20 is the pm bit and the low
  // bits are the hour: 0x27 is 0x20 + 7 and shows 07:05, 0x4C is 0x40 + 12 and shows 12:00. The
  // indicator's last hex digit shows as itself for 1 and 2, and as 3 for the 0 and 5 tried here.
  const struct {
    std::uint8_t hour, minute, indicator;
    std::u16string time, hours, indicatorText;
    std::uint8_t pm;
  } clocks[] = {{0x27, 5, 0x12, u"07:05", RecordText(49), EntryText(129) + u" 2", 0x20},
                {0x47, 5, 0x10, u"07:05", RecordText(48), EntryText(129) + u" 3", 0},
                {0x09, 59, 0x15, u"09:59", RecordText(49), EntryText(129) + u" 3", 0},
                {0x4C, 0, 0x01, u"12:00", RecordText(48), EntryText(129) + u" 1", 0}};
  for (const auto& c : clocks) {
    SCOPED_TRACE(int(c.hour));
    Status().HourByte = c.hour;
    Status().Minute = c.minute;
    Status().IndicatorByte = c.indicator;
    // The year travels as two bytes: 2026 is 7 * 256 + 234.
    Status().YearHigh = 2026 / 256;
    Status().YearLow = 2026 % 256;
    Status().Month = 3;
    Status().Day = 9;
    MadeTextures().clear();
    Enter();
    EXPECT_EQ(MadeTextures()[22], c.time);
    EXPECT_EQ(MadeTextures()[20], c.hours);
    EXPECT_EQ(MadeTextures()[21], u"2026 / 03 / 09 ");
    EXPECT_EQ(MadeTextures()[34], c.indicatorText);
    // Five rows fit the page, so first row 3 shows rows 3 to 7. The entry's page ends at row 5,
    // and ShownPmBit is checked only after the time row has been painted.
    General().FirstRow = 3;  // row 7 in view
    DrawGeneralScreen();
    EXPECT_EQ(Tab1().ShownPmBit, c.pm);
  }
  // A later paint follows a new minute and leaves the other values alone.
  MadeTextures().clear();
  // The hour byte is still 0x4C from the last case, hence 12:01. Only the slot of the changed
  // value may be made again.
  Status().Minute = 1;
  DrawGeneralScreen();
  EXPECT_EQ(MadeTextures()[22], u"12:01");
  EXPECT_EQ(MadeTextures().count(18), 0u);
  EXPECT_EQ(MadeTextures().count(21), 0u);
}

// Row 9 has its label in slot 10 and its value text in slot 17 when feature bit 1 is clear;
// setting the bit gives the tab a tenth row.
TEST_F(SettingGeneralTab1Test, RowNineLabelAndTheRowsWithoutFeatureBitOne) {
  Enter(0x00);
  EXPECT_EQ(General().RowCount, 9u);
  EXPECT_EQ(MadeTextures()[10], EntryText(136));
  EXPECT_EQ(MadeTextures()[17], RecordText(63));
  Enter(0x02);
  EXPECT_EQ(General().RowCount, 10u);
}

TEST_F(SettingGeneralTab1Test, PopupOneOpensInStepsAndWritesEachChoice) {
  Enter();
  Tap(ROW_X, RowY(0));
  ASSERT_EQ(NewCommands(), (std::vector<Bytes>{{0xC0, 0x10}}));
  std::vector<std::int32_t> steps;
  std::vector<std::uint32_t> states;
  // Eleven paints cover the whole opening. In state 0 the list moves until the step falls back to
  // 0, which also brings state 1. The box then grows to 159, and one further paint at 159 brings
  // state 2, in which the items can be tapped.
  for (int i = 0; i < 11; ++i) {
    DrawGeneralScreen();
    steps.push_back(Tab1().PopupStep);
    states.push_back(General().PopupState);
    EXPECT_EQ(Screens().RedrawFlag, 1u) << "an open popup asks for the next paint";
  }
  EXPECT_EQ(steps, (std::vector<std::int32_t>{60, 100, 128, 146, 0, 60, 96, 120, 140, 159, 159}));
  EXPECT_EQ(states, (std::vector<std::uint32_t>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2}));
  // The six items fill slots 11 to 16. The first carries the text that row 1 shows for region 3,
  // the last the text for region 7.
  EXPECT_EQ(MadeTextures()[11], RecordText(40));
  EXPECT_EQ(MadeTextures()[16], EntryText(204));

  // The second bytes have gaps after 0x23 and 0x27, so they do not follow from the item's number.
  const std::vector<Bytes> expected = {{0xC0, 0x20}, {0xC0, 0x21}, {0xC0, 0x22},
                                       {0xC0, 0x23}, {0xC0, 0x27}, {0xC0, 0x2D}};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    // ItemY multiplies before it divides, which keeps the rounding small: item 5 lies at 80 + 2000
    // / 6 + 33 = 446.
    Tap(RIGHT_X, ItemY(k));
    EXPECT_EQ(NewCommands(), std::vector<Bytes>{expected[static_cast<std::size_t>(k)]});
    EXPECT_EQ(General().PopupNumber, 1) << "the popup stays open";
  }
  Tap(300, RowY(1));  // a list row left of the box
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
  EXPECT_EQ(General().PopupNumber, 0);
  // The tap clears PopupNumber at once, but PopupState returns to 0 only through the paints that
  // follow.
  DrawGeneralScreen();
  DrawGeneralScreen();
  EXPECT_EQ(General().PopupState, 0u) << "the repaint after the close shows the rows again";
}

TEST_F(SettingGeneralTab1Test, PopupThreeShowsTheLanguagesAndGrowsThenSlides) {
  Enter();
  Tap(ROW_X, RowY(2));
  NewCommands();
  std::vector<std::int32_t> steps;
  for (int i = 0; i < 12; ++i) {
    DrawGeneralScreen();
    steps.push_back(Tab1().PopupStep);
  }
  // Row 3 already stands in the third place, so no list move comes first. The box grows to 159 in
  // five paints with one more at rest, then the second column slides out to 240, again with one
  // paint at rest.
  EXPECT_EQ(steps, (std::vector<std::int32_t>{60, 96, 120, 140, 159, 159, 120, 190, 220, 230, 240, 240}));
  EXPECT_EQ(General().PopupState, 2u);
  // The right column's texts go to slots 11 to 16, the left column's five to slots 28 to 32.
  const std::vector<std::u16string> right = {u"English", EntryText(97), EntryText(126), EntryText(132), EntryText(133), EntryText(137)};
  const std::vector<std::u16string> left = {EntryText(173), EntryText(183), EntryText(184), EntryText(185), EntryText(182)};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(MadeTextures()[11 + k], right[static_cast<std::size_t>(k)]) << k;
  for (int k = 0; k < 5; ++k) EXPECT_EQ(MadeTextures()[28 + k], left[static_cast<std::size_t>(k)]) << k;

  // From the second row the list first moves one row down.
  Tap(300, RowY(4));  // closes the popup
  General().FirstRow = 2;
  // These paints finish the close; the steps recorded below must belong to the new opening alone.
  DrawGeneralScreen();
  DrawGeneralScreen();
  NewCommands();
  SendGeneralItemCommand(1, 3);
  steps.clear();
  for (int i = 0; i < 5; ++i) {
    DrawGeneralScreen();
    steps.push_back(Tab1().PopupStep);
  }
  // The steps near 80, the height of one row, and then fall to 0 as the move ends.
  EXPECT_EQ(steps, (std::vector<std::int32_t>{40, 60, 70, 75, 0}));
}

TEST_F(SettingGeneralTab1Test, PopupThreeItemsAskTheQuestionForAnotherLanguageOnly) {
  OpenLanguagePopup();
  Tap(RIGHT_X, ItemY(0));  // English, the language in force
  EXPECT_TRUE(NewCommands().empty());
  EXPECT_EQ(General().ConfirmDialogState, 0u);
  // The left column has five languages for six places, and a tap on the spare place must do
  // nothing.
  Tap(LEFT_X, ItemY(5));  // the empty sixth place of the left column
  EXPECT_TRUE(NewCommands().empty());
  // An item's place is not its language number in the left column: place 0 is language 6, but
  // place 4 is language 11.
  const struct {
    int x, k;
    std::uint8_t language;
  } items[] = {{RIGHT_X, 3, 3}, {LEFT_X, 0, 6}, {LEFT_X, 4, 11}, {RIGHT_X, 5, 5}};
  for (const auto& item : items) {
    SCOPED_TRACE(int(item.language));
    Tap(item.x, ItemY(item.k));
    EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
    EXPECT_EQ(Tab1().PendingLanguage, item.language);
    EXPECT_EQ(General().ConfirmDialogState, 1u);
    // While the question is shown the tabs and the rows are dead.
    Tap(TAB_X, TabY(2));
    Tap(300, RowY(4));
    EXPECT_TRUE(NewCommands().empty());
    EXPECT_EQ(General().GeneralTab, 1);
    Tap(CANCEL_X, QUESTION_Y);
    EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
    EXPECT_EQ(Tab1().PendingLanguage, 0) << "cancel: the configured language is pending again";
    // State 2 means answered but not yet repainted. The next paint takes it to 0, and after that
    // the loop can tap another item.
    EXPECT_EQ(General().ConfirmDialogState, 2u);
    EXPECT_EQ(General().PopupNumber, 3) << "the popup stays open";
    // Cleared so that slot 19 below can only come from the paint after the cancel.
    MadeTextures().clear();
    DrawGeneralScreen();
    EXPECT_EQ(General().ConfirmDialogState, 0u);
    EXPECT_EQ(MadeTextures()[19], u"English") << "the rows' values are made again";
  }
}

// Follows one confirmed change through all its effects: the press only marks the button, and the
// release writes [C4 06], with the language as its second byte, then saves. From then on paints
// are counted, and the 21st sends the same command once more.
TEST_F(SettingGeneralTab1Test, OkChangesTheLanguageSavesItAndRepeatsTheCommandOnce) {
  OpenLanguagePopup();
  Tap(LEFT_X, ItemY(0));  // language 6
  NewCommands();
  DrawGeneralScreen();
  EXPECT_EQ(MadeTextures()[18], EntryText(121)) << "the question's buttons";
  Map().PublishedConfig.FlagWord = 0x00000200;  // set meanwhile by another program
  // The press is made apart from the release so that the feedback paint can be looked at between
  // them.
  Down(OK_X, QUESTION_Y);
  EXPECT_EQ(Tab1().LanguageOkHeld, 1);
  MadeTextures().clear();
  DrawGeneralScreen();  // the OK feedback paint makes no text
  EXPECT_TRUE(MadeTextures().empty());
  SaveEventSet();
  std::atomic<bool> done = false;
  // Only the release waits on the test's clock, so it alone needs the second thread.
  std::thread window([&] {
    Up(OK_X, QUESTION_Y);
    done = true;
  });
  while (!done) {
    kernel::AdvanceClock(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  window.join();
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC4, 0x06}}));
  EXPECT_EQ(Screens().ConfigCopy.LanguageIndex, 6u);
  EXPECT_TRUE(SaveEventSet());
  SystemConfig saved{};
  // Reads the configuration as it was handed over for saving, not the screen's own copy.
  ASSERT_EQ(DD_GetSystemConfig(&saved), 1);
  EXPECT_EQ(saved.LanguageIndex, 6u);
  EXPECT_EQ(saved.FlagWord, 0x00000200u) << "the save starts from the published copy";
  EXPECT_EQ(Tab1().LanguageOkHeld, 2);
  EXPECT_EQ(General().PopupNumber, 3);
  MadeTextures().clear();
  DrawGeneralScreen();
  EXPECT_EQ(MadeTextures()[19], EntryText(173)) << "row 3 names the new language";
  EXPECT_EQ(Screens().LastLanguage, 6u);
  // The paint that renewed row 3 was the first after the change, so this loop ends with the 20th.
  for (int paint = 2; paint <= 20; ++paint) DrawGeneralScreen();
  EXPECT_TRUE(NewCommands().empty()) << "nothing before the 21st paint";
  DrawGeneralScreen();
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC4, 0x06}})) << "the 21st paint repeats it";
  // Forty more paints are well beyond another 21, so a counter that started again would show here.
  for (int paint = 0; paint < 40; ++paint) DrawGeneralScreen();
  EXPECT_TRUE(NewCommands().empty()) << "once only";
}

// The launcher's part is played here: it takes the handed-over configuration and publishes it.
TEST_F(SettingGeneralTab1Test, ALaterSaveAfterAMainMenuFrameKeepsTheNewLanguage) {
  ResetSdCardScan();
  std::filesystem::create_directories(Host("card/Maps"));
  std::ofstream(Host("card/Maps/Nav.exe")) << "x";
  // The scan's thread function is called directly, so the card's program is known before the test
  // goes on.
  SdCardScanThread();
  OpenLanguagePopup();
  Tap(RIGHT_X, ItemY(3));  // language 3
  DrawGeneralScreen();
  PressOkWithClockRunning();
  // Taken before the main menu's frame: the language has to be in the handed-over configuration,
  // because ConfigCopy is about to be overwritten.
  SystemConfig handed{};
  ASSERT_EQ(DD_GetSystemConfig(&handed), 1);
  ASSERT_EQ(handed.LanguageIndex, 3u);
  Map().PublishedConfig = handed;  // the launcher publishes what it took
  OnFrame(Frame(0x10, 64));        // the main menu: ConfigCopy comes again from the published copy
  EXPECT_EQ(Screens().ConfigCopy.LanguageIndex, 3u);

  Show(SCREEN_CARD_PROGRAMS);
  DrawExeListScreen();
  Tap(ROW_X, RowY(0));
  Tap(ROW_X, RowY(0));
  DrawExeListScreen();
  Tap(OK_X, QUESTION_Y);  // confirm the program
  SystemConfig saved{};
  ASSERT_EQ(DD_GetSystemConfig(&saved), 1);
  // The path is stored as the device sees it: the host's card folder appears as "\Storage Card".
  EXPECT_EQ(std::u16string(saved.NaviPath), u"\\Storage Card\\Maps\\Nav.exe");
  EXPECT_EQ(saved.LanguageIndex, 3u) << "the program's save keeps the language";
  // Takes the card and its scan results away again, so they do not reach later tests.
  NoteStorageCardRemoved(true);
  ResetSdCardScan();
}

TEST_F(SettingGeneralTab1Test, LanguageSevenShowsEnglishChoosesNoRadioAndSendsNothing) {
  Screens().ConfigCopy.LanguageIndex = 7;
  OpenLanguagePopup();
  EXPECT_EQ(MadeTextures()[19], u"English");
  // A repeat is set up as if 20 paints had passed, so the next paint is the one that would send
  // it. For language 7 the state still moves on to 2, but no command is written.
  Tab1().LanguageResendState = 1;
  Tab1().LanguageResendCount = 20;
  DrawGeneralScreen();
  EXPECT_EQ(Tab1().LanguageResendState, 2);
  EXPECT_TRUE(NewCommands().empty());
}

// The calibration: the question of row 4, then the platform's calibration screen (five taps or the
// Escape), the registry value copied into "\NandStore\desktop.ini".
class SettingCalibrationTest : public SettingGeneralTab1Test {
 protected:
  void SetUp() override {
    SettingGeneralTab1Test::SetUp();
    win::RegisterWindowClass(win::WindowClass{0, win::DefaultWindowProc, 0, 0, u"SettingTest"});
    window_ = win::CreateWindowFor(win::WindowSpec{0, u"SettingTest", u"Setting", win::WS_POPUP, 0, 0, 800, 480, win::kNoWindow});
  }
  // Binary mode keeps the two-byte units unchanged. A file that does not exist reads as an empty
  // string.
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Row 4's question answered with OK; the calibration ends with `finish` run inside it.
  void CalibrateWith(const std::function<void()>& finish) {
    Enter();
    Tap(ROW_X, RowY(3));
    ASSERT_EQ(General().ConfirmDialogState, 1u);
    ASSERT_EQ(General().PopupNumber, 4);
    DrawGeneralScreen();
    NewCommands();
    // Emptied so that the codes seen during and after the calibration are its own.
    Map().Command = LauncherCommand{};
    win::testing::DriverWindow driver;
    // Must be set up before the tap on OK, which does not return until the calibration ends. The
    // code is read before `finish` ends it: 0x107 stands during the calibration and 0x108 after
    // it.
    driver.Then([&] {
      codeDuring_ = Map().Command.Code;
      finish();
    });
    Tap(OK_X, QUESTION_Y);
    EXPECT_EQ(codeDuring_, 0x107u);
    EXPECT_EQ(Map().Command.Code, 0x108u);
    EXPECT_EQ(General().PopupNumber, 0);
    EXPECT_EQ(General().ConfirmDialogState, 0u);
    EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
  }
  static void Escape() { win::SendEscapeKey(); }
  std::uint32_t codeDuring_ = 0;
  win::Hwnd window_ = win::kNoWindow;
};

TEST_F(SettingCalibrationTest, FiveTapsGiveTheDesktopIniAsTheirTextWithoutMarkOrTerminator) {
  CalibrateWith([] {
    // The points go into the file as tapped, in the same order, each as "x,y" with a space between
    // them.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{401, 239}, {82, 50}, {79, 430}, {718, 433}, {721, 47}}) {
      win::PenPress(x, y);
      win::PenRelease(x, y);
    }
  });
  const std::u16string text = u"401,239 82,50 79,430 718,433 721,47";
  std::string expected;
  // Each unit gives two bytes, the low one first, so the 35 characters make 70 bytes. The exact
  // comparison would also catch a byte order mark in front or a zero at the end.
  for (const char16_t unit : text) expected += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  EXPECT_EQ(Read(Host("NandStore/desktop.ini")), expected);
}

TEST_F(SettingCalibrationTest, ACancelledCalibrationCopiesTheStoredValueCutAtItsZeroAndAt256Units) {
  const struct {
    std::u16string stored;
    // The first value has 16 units with a zero after the eleventh, so 11 units or 22 bytes remain.
    // The explicit length is needed because the literal itself contains zeros. The second value's
    // result is left empty here and checked in the loop: 300 units are cut to 256, which are 512
    // bytes.
    std::string expected;
  } cases[] = {
      {std::u16string(u"ABCDEFGHIJK\0tail", 16), std::string("A\0B\0C\0D\0E\0F\0G\0H\0I\0J\0K\0", 22)},
      {std::u16string(300, u'7'), {}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(fs::RegistryKey::Create(win::kTouchKey)->WriteString(win::kCalibrationValue, c.stored), fs::RegResult::Ok);
    CalibrateWith(Escape);
    const std::string bytes = Read(Host("NandStore/desktop.ini"));
    if (c.stored.size() == 300) {
      ASSERT_EQ(bytes.size(), 512u);
      for (std::size_t i = 0; i < bytes.size(); i += 2) EXPECT_EQ(bytes.substr(i, 2), std::string("7\0", 2));
    } else {
      EXPECT_EQ(bytes, c.expected);
    }
  }
}

// The three cases run from less to more in the registry: no key, the key alone, then an empty
// value. The order matters, because what one case creates stays for the next.
TEST_F(SettingCalibrationTest, AMissingOrEmptyValueLeavesTheDesktopIniAlone) {
  // Known content, so that both an overwritten and an emptied file would be noticed.
  std::ofstream(Host("NandStore/desktop.ini"), std::ios::binary) << "old";
  CalibrateWith(Escape);  // no touch key at all
  EXPECT_EQ(Read(Host("NandStore/desktop.ini")), "old");
  fs::RegistryKey::Create(win::kTouchKey);
  CalibrateWith(Escape);  // the key without the value
  EXPECT_EQ(Read(Host("NandStore/desktop.ini")), "old");
  ASSERT_EQ(fs::RegistryKey::Create(win::kTouchKey)->WriteString(win::kCalibrationValue, u""), fs::RegResult::Ok);
  CalibrateWith(Escape);
  EXPECT_EQ(Read(Host("NandStore/desktop.ini")), "old");
}

TEST_F(SettingCalibrationTest, CancelClosesTheCalibrationQuestion) {
  Enter();
  Tap(ROW_X, RowY(3));
  NewCommands();
  // Starting from code 0, a calibration begun by mistake would leave its code here.
  Map().Command = LauncherCommand{};
  Tap(CANCEL_X, QUESTION_Y);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
  EXPECT_EQ(General().PopupNumber, 0);
  EXPECT_EQ(General().ConfirmDialogState, 0u);
  EXPECT_EQ(Map().Command.Code, 0u) << "no calibration";
}

}  // namespace
}  // namespace setting_testing
