// The storage-card program list: the names of the programs on the card in their rows (a ring of
// seven slots for more than seven programs), a first tap selecting and a second opening the
// dialog, the confirm storing the path as the navigation program, cancel, a card removed under the
// dialog, and the notice that goes back to the main menu five seconds after the last touch.
#include <filesystem>
#include <fstream>

#include "framework/sd_card_scan.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/launcher_channel.h"
#include "platform/pixbase/shared_objects.h"
#include "setting/general/card_programs.h"
#include "setting/setting_objects.h"
#include "setting/tests/general_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

class SettingCardProgramsTest : public GeneralScreenTest {
 protected:
  void SetUp() override {
    GeneralScreenTest::SetUp();
    ResetSdCardScan();
    Objects().SysSaveEvent = SysSave_CreateEvent();
  }
  void TearDown() override {
    NoteStorageCardRemoved(true);
    ResetSdCardScan();
    GeneralScreenTest::TearDown();
  }

  // `count` programs \Storage Card\Apps\P00.exe, P01.exe ... and a file that is no program.
  void PutProgramsOnCard(int count, const std::string& folder = "Apps") {
    std::filesystem::create_directories(Host("card/" + folder));
    std::ofstream(Host("card/readme.txt")) << "x";
    for (int i = 0; i < count; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "P%02d.exe", i);
      std::ofstream(Host("card/" + folder + "/" + name)) << "x";
    }
    SdCardScanThread();
    ASSERT_EQ(CardProgramCount(), static_cast<std::uint32_t>(count));
  }
  static std::u16string ListName(int program) {
    char name[8];
    std::snprintf(name, sizeof name, "\\P%02d", program);
    return std::u16string(name, name + 4);
  }
  static void Enter() {
    Show(SCREEN_CARD_PROGRAMS);
    DrawExeListScreen();
  }
  static bool SaveEventSet() { return kernel::WaitForObject(Objects().SysSaveEvent, 0) == kernel::kWaitObject0; }
  static void Paint(int times = 1) {
    for (int i = 0; i < times; ++i) {
      kernel::AdvanceClock(20);
      DrawExeListScreen();
    }
  }
  // The dialog's buttons at the sample's FLASH 2 (196, 90).
  static constexpr int CONFIRM_X = 196 + 100, CANCEL_X = 196 + 280, DIALOG_Y = 90 + 250;
};

TEST_F(SettingCardProgramsTest, ThreeProgramsStandInTheFirstRowsAndTheListOnlyStretches) {
  PutProgramsOnCard(3);
  Enter();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(MadeTextures()[SLOT_NAMES + i], ListName(i));
  for (int position = 0; position < 3; ++position) EXPECT_EQ(NameSlotOfPosition(3, position), SLOT_NAMES + position);
  Down(ROW_X, 400);
  Paint();
  for (int i = 1; i <= 10; ++i) {
    kernel::AdvanceClock(10);
    Move(ROW_X, 400 - 10 * i);
    DrawExeListScreen();
  }
  EXPECT_EQ(Touch().RowOffset, -50) << "half the pen's travel";
  EXPECT_EQ(General().FirstRow, 1u);
  Up(ROW_X, 300);
  Paint(60);
  EXPECT_EQ(General().FirstRow, 1u) << "a fling does not move the first row";
  EXPECT_EQ(Touch().RowOffset, 0) << "the stretched list springs back";
}

TEST_F(SettingCardProgramsTest, TwelveProgramsKeepSevenNamesInARing) {
  PutProgramsOnCard(12);
  Enter();
  const std::vector<int> firstWindow = {0, 0, 1, 2, 3, 4, 5};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(MadeTextures()[SLOT_NAMES + i], ListName(firstWindow[i])) << "slot " << i + 2;
  Down(ROW_X, 440);
  Paint();
  for (int i = 1; i <= 16; ++i) {  // 160 pixels up: two rows
    kernel::AdvanceClock(10);
    Move(ROW_X, 440 - 10 * i);
    DrawExeListScreen();
  }
  ASSERT_EQ(General().FirstRow, 3u);
  EXPECT_EQ(General().NameRing, 2);
  const std::vector<int> slots = {5, 6, 7, 8, 2};
  for (int position = 0; position < 5; ++position) {
    const int slot = NameSlotOfPosition(12, position);
    EXPECT_EQ(slot, slots[position]);
    EXPECT_EQ(MadeTextures()[slot], ListName(2 + position)) << "position " << position;
  }
  EXPECT_EQ(MadeTextures()[4], ListName(1));
  EXPECT_EQ(MadeTextures()[3], ListName(7));
}

TEST_F(SettingCardProgramsTest, ConfirmingAProgramMakesItTheNavigationProgram) {
  PutProgramsOnCard(3, "Maps");
  Map().PublishedConfig.FlagWord = SYSFLAG_DEFAULT;
  Enter();
  Tap(ROW_X, RowY(1));  // selects program 2
  EXPECT_EQ(General().SelectedRow, 2u);
  EXPECT_EQ(General().ProgramDialogShown, 0u);
  Tap(ROW_X, RowY(1));  // the selected one: the dialog
  EXPECT_EQ(General().ProgramDialogShown, 1u);
  Paint();
  EXPECT_EQ(MadeTextures()[2], u"P01");
  Tap(CONFIRM_X, DIALOG_Y);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}, {0x08, 0xFF}, {0x08, 0x0B}}));
  EXPECT_EQ(General().ProgramDialogShown, 0u);
  const std::u16string path = u"\\Storage Card\\Maps\\P01.exe";
  EXPECT_EQ(ChosenCardProgramPath(), path);
  EXPECT_EQ(std::u16string(Screens().ConfigCopy.NaviPath), path);
  EXPECT_EQ(Screens().ConfigCopy.FlagWord, SYSFLAG_DEFAULT | SYSFLAG_NAVI_PATH_VALID);
  SystemConfig saved{};
  ASSERT_EQ(DD_GetSystemConfig(&saved), 1);
  EXPECT_EQ(std::u16string(saved.NaviPath), path);
  EXPECT_EQ(saved.FlagWord, SYSFLAG_DEFAULT | SYSFLAG_NAVI_PATH_VALID);
  EXPECT_TRUE(SaveEventSet());

  // Back at the list's top with the selection kept; a second confirm finds a path stored.
  Paint();
  EXPECT_EQ(General().FirstRow, 1u);
  EXPECT_EQ(General().SelectedRow, 2u);
  std::copy(path.begin(), path.end(), Map().PublishedConfig.NaviPath);
  Tap(ROW_X, RowY(1));
  Paint();
  Tap(CONFIRM_X, DIALOG_Y);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}, {0x08, 0xFF}}));
}

TEST_F(SettingCardProgramsTest, CancelClosesTheDialogAndStoresNothing) {
  PutProgramsOnCard(3);
  Enter();
  Tap(ROW_X, RowY(0));
  Tap(ROW_X, RowY(0));
  Paint();
  Tap(CANCEL_X, DIALOG_Y);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}, {0x08, 0xFF}, {0x08, 0xFF}}));
  EXPECT_EQ(General().ProgramDialogShown, 0u);
  EXPECT_EQ(Screens().ConfigCopy.NaviPath[0], 0);
  EXPECT_FALSE(SaveEventSet());
}

TEST_F(SettingCardProgramsTest, ACardRemovedUnderTheDialogClosesItAndConfirmsNothing) {
  PutProgramsOnCard(3);
  Enter();
  Tap(ROW_X, RowY(2));
  Tap(ROW_X, RowY(2));
  Paint();
  ASSERT_EQ(General().ProgramDialogShown, 1u);
  NoteStorageCardRemoved(true);
  // The confirm comes before the next paint: the program is no longer listed.
  Tap(CONFIRM_X, DIALOG_Y);
  EXPECT_EQ(Screens().ConfigCopy.NaviPath[0], 0);
  EXPECT_EQ(Screens().ConfigCopy.FlagWord & SYSFLAG_NAVI_PATH_VALID, 0u);
  EXPECT_FALSE(SaveEventSet());
  // A removal before the tap: the next paint shows the notice instead of the dialog.
  PutProgramsOnCard(3);
  Tap(ROW_X, RowY(2));
  Paint();
  ASSERT_EQ(General().ProgramDialogShown, 1u);
  NoteStorageCardRemoved(true);
  Paint();
  EXPECT_EQ(General().ProgramDialogShown, 0u);
}

TEST_F(SettingCardProgramsTest, APathTooLongForTheConfigurationIsRefused) {
  const std::string folder(120, 'd');
  PutProgramsOnCard(1, folder);
  Enter();
  Tap(ROW_X, RowY(0));
  Tap(ROW_X, RowY(0));
  Paint();
  Tap(CONFIRM_X, DIALOG_Y);
  EXPECT_EQ(Screens().ConfigCopy.NaviPath[0], 0);
  EXPECT_EQ(Screens().ConfigCopy.FlagWord & SYSFLAG_NAVI_PATH_VALID, 0u);
  EXPECT_TRUE(ChosenCardProgramPath().empty());
  EXPECT_EQ(LinesWith(u"too long"), 1u);
}

TEST_F(SettingCardProgramsTest, WithoutProgramsTheNoticeGoesHomeFiveSecondsAfterTheLastTouch) {
  Enter();  // the wait starts with the first paint
  EXPECT_EQ(MadeTextures()[10], EntryText(123));
  kernel::AdvanceClock(4999);
  DrawExeListScreen();
  EXPECT_TRUE(NewCommands().empty());
  kernel::AdvanceClock(1);
  DrawExeListScreen();
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0x01}}));
  // Again every five seconds while the notice stays.
  DrawExeListScreen();
  kernel::AdvanceClock(5000);
  DrawExeListScreen();
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0x01}}));
  // A touch starts the wait again.
  DrawExeListScreen();
  kernel::AdvanceClock(3000);
  Down(10, 470);
  DrawExeListScreen();
  Up(10, 470);
  kernel::AdvanceClock(4999);
  DrawExeListScreen();
  EXPECT_TRUE(NewCommands().empty());
  kernel::AdvanceClock(1);
  DrawExeListScreen();
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0x01}}));
}

TEST(SettingCardProgramNames, ListAndDialogForms) {
  struct Case {
    std::u16string_view path, list, dialog;
  } cases[] = {
      {u"\\Storage Card\\Maps\\Nav.exe", u"\\Nav", u"Nav"},
      {u"\\Storage Card\\Nav.tar.exe", u"\\Nav", u"Nav"},
      {u"Nav.exe", u"", u""},
      {u"\\Storage Card\\Maps\\Nav", u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ListFormName(c.path), c.list);
    EXPECT_EQ(DialogFormName(c.path), c.dialog);
  }
}

}  // namespace
}  // namespace setting_testing
