// The general screen's frame: the tab buttons and their commands, the kinetic list under the pen
// (a drag, the stretch beyond the ends, the spring back and the settle on a row), and the slide-in
// after a tab change with the new labels taking their slots.
#include "setting/general/general_screen.h"
#include "setting/tests/general_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

class SettingGeneralFrameTest : public GeneralScreenTest {
 protected:
  void Enter(std::uint8_t feature) {
    Status().FeatureByte = feature;
    Show(SCREEN_GENERAL);
    DrawGeneralScreen();  // the first paint resets the screen's state
    DrawGeneralScreen();
  }
  // Moves the pen from y0 by `step` pixels `moves` times, 10 ms apart, with a paint after each.
  static void DragBy(int y0, int step, int moves) {
    for (int i = 1; i <= moves; ++i) {
      kernel::AdvanceClock(10);
      Move(ROW_X, y0 + step * i);
      DrawGeneralScreen();
    }
  }
  // Holds the pen still for a few paints so that the sampled speed falls to 0.
  static void Hold() {
    for (int i = 0; i < 3; ++i) {
      kernel::AdvanceClock(30);
      DrawGeneralScreen();
    }
  }
  static std::vector<std::int32_t> OffsetsUntilRest(int limit = 40) {
    std::vector<std::int32_t> offsets;
    for (int i = 0; i < limit; ++i) {
      kernel::AdvanceClock(20);
      DrawGeneralScreen();
      offsets.push_back(Touch().RowOffset);
      if (Touch().RowOffset == 0 && Touch().FlingSpeed == 0) break;
    }
    return offsets;
  }
};

TEST_F(SettingGeneralFrameTest, EachTabButtonWritesItsTabCommand) {
  Enter(0x01);  // four tabs
  const std::vector<Bytes> expected = {{0xC0, 0x02}, {0xC0, 0x05}, {0xC0, 0x04}, {0xC0, 0x01}};
  for (const int tab : {2, 3, 4, 1}) {
    Tap(TAB_X, TabY(tab));
    EXPECT_EQ(General().GeneralTab, tab);
  }
  EXPECT_EQ(NewCommands(), expected);
}

TEST_F(SettingGeneralFrameTest, TheFourthTabButtonIsDeadWithoutFeatureBit0) {
  Enter(0x00);
  Tap(TAB_X, TabY(4));
  EXPECT_EQ(General().GeneralTab, 1);
  EXPECT_TRUE(NewCommands().empty());
}

TEST_F(SettingGeneralFrameTest, ADragOf200PixelsUpMovesTwoRowsAndKeepsTheRest) {
  Enter(0x00);  // tab 1 with nine rows
  Down(ROW_X, 400);
  DrawGeneralScreen();
  DragBy(400, -10, 20);
  EXPECT_EQ(General().FirstRow, 3u);
  EXPECT_EQ(Touch().RowOffset, -40);
  DrawGeneralScreen();  // no pen move: nothing changes
  EXPECT_EQ(General().FirstRow, 3u);
  EXPECT_EQ(Touch().RowOffset, -40);
  // The release after the drag presses nothing.
  Up(ROW_X, 200);
  EXPECT_TRUE(NewCommands().empty());
}

TEST_F(SettingGeneralFrameTest, BeyondTheFirstPageTheListStretchesByHalfAndSpringsBack) {
  Enter(0x00);
  Down(ROW_X, 150);
  DrawGeneralScreen();
  DragBy(150, 10, 10);
  EXPECT_EQ(General().FirstRow, 1u);
  EXPECT_EQ(Touch().RowOffset, 50);
  Hold();
  Up(ROW_X, 250);
  const std::vector<std::int32_t> spring = {43, 37, 32, 27, 23, 19, 16, 13, 10, 7, 5, 3, 1, 0};
  EXPECT_EQ(OffsetsUntilRest(), spring);
  EXPECT_EQ(General().FirstRow, 1u);
}

TEST_F(SettingGeneralFrameTest, BeyondTheLastPageTheListStretchesUpAndSpringsBack) {
  Enter(0x00);
  General().FirstRow = 5;  // nine rows: the last page
  Down(ROW_X, 400);
  DrawGeneralScreen();
  DragBy(400, -10, 6);
  EXPECT_EQ(Touch().RowOffset, -30);
  Hold();
  Up(ROW_X, 340);
  const std::vector<std::int32_t> spring = {-25, -21, -17, -14, -11, -8, -6, -4, -2, 0};
  EXPECT_EQ(OffsetsUntilRest(), spring);
  EXPECT_EQ(General().FirstRow, 5u);
}

TEST_F(SettingGeneralFrameTest, BetweenTheEndsTheRowsSettleOnARowBoundary) {
  Enter(0x00);
  General().FirstRow = 3;
  Down(ROW_X, 400);
  DrawGeneralScreen();
  DragBy(400, -10, 4);
  EXPECT_EQ(Touch().RowOffset, -40);
  Hold();
  Up(ROW_X, 360);
  const std::vector<std::int32_t> settle = {-35, -30, -25, -20, -15, -10, -5, 0};
  EXPECT_EQ(OffsetsUntilRest(), settle);
  EXPECT_EQ(General().FirstRow, 3u);
}

TEST_F(SettingGeneralFrameTest, AFlingGlidesOnAndComesToRestOnARow) {
  Enter(0x03);  // ten rows
  Down(ROW_X, 460);
  DrawGeneralScreen();
  DragBy(460, -30, 4);  // 3 pixels a millisecond
  Up(ROW_X, 340);
  const std::uint32_t released = General().FirstRow;
  DrawGeneralScreen();  // the paint of the release, in the same millisecond: the speed stands
  EXPECT_LT(Touch().FlingSpeed, -2000);
  OffsetsUntilRest(200);
  EXPECT_EQ(Touch().RowOffset, 0);
  EXPECT_EQ(Touch().FlingSpeed, 0);
  EXPECT_GT(General().FirstRow, released);
  EXPECT_LE(General().FirstRow, 6u);  // never beyond the last page
}

TEST_F(SettingGeneralFrameTest, ATabChangeSlidesTheNewRowsInAndThenRelabelsThem) {
  Enter(0x01);
  std::vector<std::int32_t> offsets;
  Tap(TAB_X, TabY(2));
  MadeTextures().clear();
  for (int i = 0; i < 5; ++i) {
    Screens().RedrawFlag = 0;
    DrawGeneralScreen();
    offsets.push_back(General().SlideOffset);
    EXPECT_EQ(Screens().RedrawFlag, 1u) << "each slide step asks for the next paint";
    EXPECT_EQ(General().TabChanged, 1u);
  }
  EXPECT_EQ(offsets, (std::vector<std::int32_t>{204, 120, 50, 20, 0}));
  EXPECT_EQ(MadeTextures()[11], EntryTextOf(u"RowSoftware"));
  EXPECT_EQ(MadeTextures().count(2), 0u);
  DrawGeneralScreen();
  EXPECT_EQ(General().SlideOffset, 0);
  EXPECT_EQ(General().TabChanged, 0u);
  EXPECT_EQ(MadeTextures()[2], EntryTextOf(u"RowSoftware"));
  EXPECT_EQ(General().RowCount, 7u);
}

}  // namespace
}  // namespace setting_testing
