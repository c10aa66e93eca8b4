// What the general screen's rows do: the McuCommand of every tab and row by the feature bits, the
// popups and dialogs they open, the Bluetooth options passed to the launcher, and the factory
// reset behind tab 2's dialog.
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/kernel/wait.h"
#include "platform/pixbase/shared_objects.h"
#include "setting/general/general_items.h"
#include "setting/general/general_screen.h"
#include "setting/main_menu_state.h"
#include "setting/setting_objects.h"
#include "setting/tests/general_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

// Runs the general screen's rows, either by calling SendGeneralItemCommand directly or by pen
// taps, and reads the effects back from shared state. NewCommands hands over the commands written
// since its last call, so some tests call it only to drop earlier ones. Popups and dialogs show in
// General(), orders to the launcher in Map(), and changed settings in Screens().ConfigCopy. Screen
// state that a test sets by hand must come after Enter, whose first paint resets it. The factory
// reset waits on the test's clock, so its tap runs on a second thread while the test moves that
// clock.
class SettingGeneralItemsTest : public GeneralScreenTest {
 protected:
  void SetUp() override {
    GeneralScreenTest::SetUp();
    Objects().SysSaveEvent = SysSave_CreateEvent();
  }
  // A timeout of 0 polls the event, so a missing save fails the check instead of hanging the test.
  static bool SaveEventSet() { return kernel::WaitForObject(Objects().SysSaveEvent, 0) == kernel::kWaitObject0; }
  static void Enter(std::uint8_t feature) {
    Status().FeatureByte = feature;
    Show(SCREEN_GENERAL);
    DrawGeneralScreen();
    DrawGeneralScreen();
  }
  // The dialog's buttons at the sample's FLASH 2 (196, 90).
  static constexpr int RESET_X = 196 + 100, CANCEL_X = 196 + 280, DIALOG_Y = 90 + 250;
};

TEST_F(SettingGeneralItemsTest, EveryRowWritesItsCommand) {
  // Feature bit 1 puts an extra row 8 into tab 1, which moves [C0 26] from row 8 to 9 and the
  // indicator row from 9 to 10. Feature bit 0 does the same in tab 2: the reset dialog moves from
  // row 6 to 7. The indicator row sends the successor of the byte's last hex digit within 1 to 3:
  // 0x11 gives 2, 0x12 gives 3, and 0x13, 0x10 and 0x1F give 1.
  struct Case {
    std::uint8_t feature, tab;
    std::uint32_t row;
    std::uint8_t indicator;
    Bytes command;  // empty: nothing written
    std::uint8_t popup = 0;
    bool resetDialog = false;
  } cases[] = {
      {0, 1, 1, 0, {0xC0, 0x10}, 1},  {0, 1, 2, 0, {0xC0, 0x12}},       {0, 1, 3, 0, {0xC0, 0x04}, 3},
      {0, 1, 4, 0, {0xC0, 0x14}, 4},  {0, 1, 5, 0, {0xC0, 0x15}},       {0, 1, 6, 0, {0xC0, 0x16}, 6},
      {0, 1, 7, 0, {0xC0, 0x17}, 7},  {0, 1, 8, 0, {0xC0, 0x26}},       {2, 1, 8, 0, {0xC0, 0x24}},
      {2, 1, 9, 0, {0xC0, 0x26}},     {0, 1, 9, 0x12, {0xC0, 0x2A, 3}}, {0, 1, 9, 0x13, {0xC0, 0x2A, 1}},
      {2, 1, 10, 0x10, {0xC0, 0x2A, 1}}, {2, 1, 10, 0x11, {0xC0, 0x2A, 2}}, {2, 1, 10, 0x1F, {0xC0, 0x2A, 1}},
      {0, 2, 1, 0, {0x08, 0xFF}},     {0, 2, 4, 0, {0x08, 0xFF}},       {0, 2, 5, 0, {0xC0, 0x80}},
      {0, 2, 6, 0, {0x08, 0xFF}, 0, true}, {0, 2, 7, 0, {}},            {1, 2, 5, 0, {0x08, 0xFF}},
      {1, 2, 6, 0, {0xC0, 0x80}},     {1, 2, 7, 0, {0x08, 0xFF}, 0, true},
      {0, 3, 1, 0, {0xC0, 0x90}},     {0, 3, 2, 0, {0xC0, 0x14}},       {0, 3, 3, 0, {}},
      {1, 4, 4, 0, {0x08, 0xFF}},     {1, 4, 5, 0, {0x08, 0xFF}},       {1, 4, 6, 0, {}},
      {1, 5, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "feature " << int(c.feature) << " tab " << int(c.tab) << " row " << c.row);
    // The cases share one state, so a popup or dialog opened by the case before must be gone
    // first.
    ResetGeneralScreenState();
    Screens().LevelPageRequest = 0;
    Status().FeatureByte = c.feature;
    Status().IndicatorByte = c.indicator;
    SendGeneralItemCommand(c.tab, c.row);
    const std::vector<Bytes> written = NewCommands();
    // A case without a command expects no write at all, not one empty write.
    EXPECT_EQ(written, c.command.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.command});
    EXPECT_EQ(General().PopupNumber, c.popup);
    EXPECT_EQ(General().ResetDialogShown != 0, c.resetDialog);
    // Tab 3's row 2 writes the same [C0 14] as tab 1's row 4, but it asks for the level page where
    // the other opens popup 4.
    EXPECT_EQ(Screens().LevelPageRequest, c.tab == 3 && c.row == 2 ? 1 : 0);
  }
}

// Row numbers start at 1 and positions at 0, so the row is FirstRow plus the position: 3 + 0 = 3.
TEST_F(SettingGeneralItemsTest, ARowButtonActsOnTheRowInItsPlace) {
  Enter(0x00);
  General().FirstRow = 3;  // tab 1 scrolled by two rows: the first position shows row 3
  Tap(ROW_X, RowY(0));
  EXPECT_EQ(General().SelectedRow, 3u);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC0, 0x04}}));
}

TEST_F(SettingGeneralItemsTest, ARowThatOpensAPopupAsksForThePaintThatStartsItsOpening) {
  Enter(0x00);
  General().FirstRow = 4;  // row 7, the time, stands in the fourth position
  Down(ROW_X, RowY(3));
  // The redraw thread has made the pen-down's paint while the pen is still down: no paint is due.
  DrawGeneralScreen();
  // Cleared after the pen-down's paint, so the 1 found below can only come from the release.
  Screens().RedrawFlag = 0;
  Up(ROW_X, RowY(3));
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC0, 0x17}}));
  EXPECT_EQ(General().PopupNumber, 7u);
  EXPECT_EQ(Screens().RedrawFlag, 1u) << "the popup opens without waiting for another frame";
}

// The steps build on each other's flag word. Row 2 toggles 0x04000000 and row 3 toggles
// 0x08000000, and Param0 is 1 when the bit becomes set. Row 1 works the other way round: setting
// 0x00000040 sends Param0 0. The launcher's code is 0x100 plus the row.
TEST_F(SettingGeneralItemsTest, TheBluetoothOptionsGoToTheLauncherWithTheirNewState) {
  Enter(0x01);
  Map().PublishedConfig.FlagWord = SYSFLAG_DEFAULT;
  Screens().ConfigCopy.FlagWord = SYSFLAG_DEFAULT;
  struct Step {
    std::uint32_t row;
    std::uint32_t code;
    std::uint8_t param;
    std::uint32_t flagsAfter;
    Bytes command;
  } steps[] = {
      {2, 0x102, 0, 0x00000000, {0xC0, 0xB1}},
      {2, 0x102, 1, 0x04000000, {0xC0, 0xB1}},
      {3, 0x103, 1, 0x0C000000, {0xC0, 0xB2}},
      {3, 0x103, 0, 0x04000000, {0xC0, 0xB2}},
      {1, 0x101, 0, 0x04000040, {0xC0, 0xB4}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "row " << step.row << " code " << std::hex << step.code);
    // Emptied for each step, so a row that hands over nothing cannot pass on the values of the
    // step before.
    Map().Magic = 0;
    Map().Command = LauncherCommand{};
    SendGeneralItemCommand(4, step.row);
    EXPECT_EQ(Map().Magic, NOTICE_COMMAND_WAITS);
    EXPECT_EQ(Map().Command.Code, step.code);
    EXPECT_EQ(Map().Command.Param0, step.param);
    EXPECT_EQ(Screens().ConfigCopy.FlagWord, step.flagsAfter);
    EXPECT_TRUE(SaveEventSet());
    EXPECT_EQ(NewCommands(), std::vector<Bytes>{step.command});
  }
}

TEST_F(SettingGeneralItemsTest, TheResetDialogClosesOnATabButtonAndDeadensTheRows) {
  Enter(0x00);
  Tap(TAB_X, TabY(2));
  DrawGeneralScreen();
  SendGeneralItemCommand(2, 6);
  ASSERT_EQ(General().ResetDialogShown, 1u);
  // Drops the commands of the tab button and of the reset row, so the next check sees the dead tap
  // alone.
  NewCommands();
  Tap(ROW_X, RowY(0));  // a row under the dialog: dead
  EXPECT_TRUE(NewCommands().empty());
  EXPECT_EQ(General().ResetDialogShown, 1u);
  // Press and release are checked apart: the press already closes the dialog, while the tab's
  // command is read after the release.
  Down(TAB_X, TabY(3));
  EXPECT_EQ(General().ResetDialogShown, 0u) << "the press closes the dialog";
  Up(TAB_X, TabY(3));
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC0, 0x05}}));
}

TEST_F(SettingGeneralItemsTest, CancelClosesTheResetDialog) {
  Enter(0x00);
  Tap(TAB_X, TabY(2));
  DrawGeneralScreen();
  SendGeneralItemCommand(2, 6);
  NewCommands();
  Tap(CANCEL_X, DIALOG_Y);
  EXPECT_EQ(General().ResetDialogShown, 0u);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
}

TEST_F(SettingGeneralItemsTest, TheFactoryResetDeletesItsFilesResetsTheConfigurationAndTellsTheMicrocontrollerLater) {
  // These three files must go, while SysData.dat in the same folder must survive.
  const std::vector<std::string> deleted = {"NandStore/Home_ID.inf", "NandStore/desktop.ini",
                                            "NandStore/VRN/Skin/BT_FavorData.dat"};
  for (const std::string& file : deleted) std::ofstream(Host(file)) << "x";
  std::ofstream(Host("NandStore/SysData.dat")) << "kept";
  Enter(0x00);
  SystemConfig& config = Map().PublishedConfig;  // entering tab 2 takes the published copy
  config.LanguageIndex = 3;
  config.ColourIndex = 2;
  config.BackgroundIndex = 4;
  config.DynamicColourIndex = 5;
  // This value has bits that the reset must clear and lacks 0x40000000, which the reset must set,
  // so neither masking nor adding bits alone gives the expected 0x44000000.
  config.FlagWord = 0x2C000071;
  // The first and the last unit are filled, so ending the path at its first unit would not be
  // enough.
  config.NaviPath[0] = u'\\';
  config.NaviPath[127] = u'x';
  config.DisplayLevel = 2;
  Tap(TAB_X, TabY(2));
  DrawGeneralScreen();
  const SystemConfig& copy = Screens().ConfigCopy;
  // Shows that the published values did reach ConfigCopy; without that, the zeros checked later
  // would prove nothing.
  ASSERT_EQ(copy.DisplayLevel, 2u);
  SendGeneralItemCommand(2, 6);
  NewCommands();
  Map().Command = LauncherCommand{};

  // The handler waits 2000 ms of the test's clock before it returns. Tapped on this thread it
  // would block the only code that moves that clock.
  std::thread window([] { Tap(RESET_X, DIALOG_Y); });
  for (int i = 0; i < 2000 && Map().Command.Code != 0x105; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_EQ(Map().Command.Code, 0x105u);
  EXPECT_EQ(Map().Magic, NOTICE_COMMAND_WAITS);
  for (const std::string& file : deleted) EXPECT_FALSE(std::filesystem::exists(Host(file))) << file;
  EXPECT_TRUE(std::filesystem::exists(Host("NandStore/SysData.dat")));
  EXPECT_EQ(copy.FlagWord, 0x44000000u);
  EXPECT_EQ(copy.LanguageIndex, 0u);
  EXPECT_EQ(copy.ColourIndex, 0u);
  EXPECT_EQ(copy.BackgroundIndex, 0u);
  EXPECT_EQ(copy.DynamicColourIndex, 0u);
  EXPECT_EQ(copy.NaviPath[0], 0);
  EXPECT_EQ(copy.NaviPath[127], 0);
  EXPECT_EQ(copy.DisplayLevel, 2u) << "nothing else of the configuration changes";

  // The window thread sleeps next: let it get there before the clock moves.
  for (int i = 0; i < 2000 && MainMenu().IconOrder[0] != 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // The icon order shows only that the thread is near its wait. If the clock moved before the wait
  // began, the 2000 ms would count from the later time and the join below would never return.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  kernel::AdvanceClock(1999);
  // Real time for the window thread to wake too early and write, if it were going to.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(NewCommands().empty()) << "[C0 19] waits for 2000 ms";
  kernel::AdvanceClock(1);
  window.join();
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC0, 0x19}}));
  EXPECT_EQ(General().ResetDialogShown, 0u);
  // Samples both sides of the edge: place 12 holds the last icon, 13, and the places from 13 on
  // are checked to be empty at 13 and 17.
  const std::vector<std::uint8_t> order = {MainMenu().IconOrder[0], MainMenu().IconOrder[12], MainMenu().IconOrder[13],
                                           MainMenu().IconOrder[17]};
  EXPECT_EQ(order, (std::vector<std::uint8_t>{1, 13, 0, 0}));
}

}  // namespace
}  // namespace setting_testing
