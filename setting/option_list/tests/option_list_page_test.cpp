// Screen 18 on the sample skin: the rows' commands by the frame's states, the chooser's phases and
// choices, the lock notice that keeps the chooser shut, and the taps that close the chooser.
#include "setting/option_list/option_list_page.h"
#include "setting/tests/general_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

// The rows react to the states written into Status() and to taps at fixed places. No test feeds a
// frame, so a tap leaves those bytes as they were.
class OptionListPageTest : public GeneralScreenTest {
 protected:
  static void Enter(std::uint8_t byte32, std::uint8_t byte34 = 1, std::uint8_t flags26 = 0, std::uint8_t flags11 = 0) {
    Status().Byte32 = byte32;
    Status().Byte34 = byte34;
    Status().Flags26 = flags26;
    Status().Flags11 = flags11;
    Show(SCREEN_OPTION_LIST);
    DrawOptionListPage();
  }
  // Rows are 80 pixels high from y 85, and the tap goes to the middle: row 0 at 125, row 2 at 85 +
  // 160 + 40 = 285.
  static void TapRow(int row) { Tap(300, 85 + 80 * row + 40); }
  // Choices count from 1 and share the rows' heights, so choice 1 also lands at y 125; only x
  // differs.
  static void TapChoice(int choice) { Tap(600, 85 + 80 * (choice - 1) + 40); }
  static std::vector<std::uint32_t> PaintPhases(int paints) {
    std::vector<std::uint32_t> phases;
    for (int i = 0; i < paints; ++i) {
      DrawOptionListPage();
      phases.push_back(OptionChooserPhase());
    }
    return phases;
  }
  // Stops at 20 paints so that a chooser that never opens fails the assertion instead of looping
  // forever. The phase test below needs 11.
  static void PaintUntilOpen() {
    for (int i = 0; i < 20 && !(OptionChooserShown() && OptionChooserPhase() == 2); ++i) DrawOptionListPage();
    ASSERT_TRUE(OptionChooserShown() && OptionChooserPhase() == 2);
  }
};

TEST_F(OptionListPageTest, WithRowZeroOffOnlyRowZeroTakesATapAndItOpensTheChooser) {
  Enter(0);
  TapRow(1);
  TapRow(2);
  EXPECT_TRUE(NewCommands().empty());
  EXPECT_FALSE(OptionChooserShown());
  TapRow(0);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC6, 0x01}}));
  EXPECT_TRUE(OptionChooserShown());
}

TEST_F(OptionListPageTest, RowsCommandsAndTheChoosersPhasesAndChoices) {
  Enter(1, 2);
  TapRow(2);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC6, 0x30}}));
  // Byte32 stays 1 after this tap, which is why row 1 still answers the one that follows.
  TapRow(0);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC6, 0x01}}));
  EXPECT_FALSE(OptionChooserShown()) << "row 0 opens the chooser only while it is off";
  TapRow(1);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFE}}));
  ASSERT_TRUE(OptionChooserShown());
  // Each value is read after its paint: four paints in phase 0, six in phase 1, and open from the
  // eleventh.
  EXPECT_EQ(PaintPhases(12), (std::vector<std::uint32_t>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2}));
  TapChoice(2);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC6, 0x23}}));
  EXPECT_FALSE(OptionChooserShown());
  TapRow(1);
  PaintUntilOpen();
  // A choice closes the chooser, so it is opened again for each one. Choice and command numbers do
  // not run in step: choice 2 sends 23, choice 3 sends 22.
  TapChoice(3);
  TapRow(1);
  PaintUntilOpen();
  TapChoice(1);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFE}, {0xC6, 0x22}, {0x08, 0xFE}, {0xC6, 0x21}}));
}

TEST_F(OptionListPageTest, TapsThatCloseTheChooser) {
  Enter(1, 2);
  TapRow(1);
  (void)NewCommands();
  // Before the chooser is open a choice's place is row 0: the tap closes it and selects nothing.
  DrawOptionListPage();
  TapChoice(1);
  // The same place sends C6 01 as row 0 when no chooser is shown; while it is shown the tap gives
  // the closing command 08 FE.
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFE}}));
  EXPECT_FALSE(OptionChooserShown());
  // Beside the open chooser.
  TapRow(1);
  PaintUntilOpen();
  (void)NewCommands();
  Tap(300, 400);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFE}}));
  EXPECT_FALSE(OptionChooserShown());
  // The title-bar buttons leave it shown.
  TapRow(1);
  PaintUntilOpen();
  (void)NewCommands();
  Tap(40, 40);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0x02}}));
  EXPECT_TRUE(OptionChooserShown());
}

TEST_F(OptionListPageTest, AllChoicesUnavailableShowTheNoticeAndKeepTheChooserShut) {
  Enter(1, 2, 0x07, 0);
  EXPECT_TRUE(OptionListLocked());
  TapRow(1);
  EXPECT_TRUE(NewCommands().empty()) << "row 1 cannot be pressed";
  // With row 0 off a tap on it would normally open the chooser. Under the lock the command still
  // goes out but nothing opens.
  Status().Byte32 = 0;
  TapRow(0);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC6, 0x01}}));
  EXPECT_FALSE(OptionChooserShown());
  // A chooser shown when the lock comes closes at the next paint.
  Status().Byte32 = 1;
  // Clearing the flags lifts the lock, so row 1 can open the chooser again.
  Status().Flags26 = 0;
  DrawOptionListPage();
  TapRow(1);
  ASSERT_TRUE(OptionChooserShown());
  Status().Flags26 = 0x07;
  DrawOptionListPage();
  EXPECT_FALSE(OptionChooserShown());
  EXPECT_EQ(MadeTextures()[25], EntryText(177));
  EXPECT_EQ(MadeTextures()[26], EntryText(178));
}

// Flags26 is 0x07 as in the lock test; bit 0 of Flags11 alone makes the difference.
TEST_F(OptionListPageTest, ChoiceThreeNamedOtherwiseLiftsTheLock) {
  Enter(1, 3, 0x07, 0x01);
  EXPECT_FALSE(OptionListLocked());
  TapRow(1);
  PaintUntilOpen();
  (void)NewCommands();
  TapChoice(3);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC6, 0x22}})) << "an unavailable choice is still selectable";
}

// Items 0 and 4 lie just outside the range 1 to 3, and mode 2 is refused even with a valid item.
TEST_F(OptionListPageTest, OnlyTheChoosersOwnItemsSendAnything) {
  SendOptionListCommand(1, 4);
  SendOptionListCommand(2, 1);
  SendOptionListCommand(1, 0);
  EXPECT_TRUE(NewCommands().empty());
  SendOptionListCommand(1, 2);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC6, 0x23}}));
}

}  // namespace
}  // namespace setting_testing
